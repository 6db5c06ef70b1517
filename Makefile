# The two commands a newcomer needs. Both install missing packages first (scripts/setup.sh).
#   make play              build the optimised game and start it (extra options: make play ARGS="--device ipad")
#   make test              build the checked debug configuration and run every test
#   make package           build the Debian package build/package/kalogame_<version>_<arch>.deb
# Compile jobs: one per core as far as the free memory allows (scripts/build-jobs.sh); JOBS=N sets it.
.PHONY: play test package

play:
	bash scripts/setup.sh
	cmake --preset release
	jobs=$$(bash scripts/build-jobs.sh) && cmake --build --preset release --target kalogame -j "$$jobs"
	./build/release/app/kalogame $(ARGS)

test:
	bash scripts/setup.sh
	cmake --preset dev
	jobs=$$(bash scripts/build-jobs.sh) && cmake --build --preset dev -j "$$jobs"
	ctest --preset dev

package:
	bash scripts/setup.sh
	cmake --preset package
	jobs=$$(bash scripts/build-jobs.sh) && cmake --build --preset package --target package-files -j "$$jobs"
	cd build/package && cpack
