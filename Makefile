# The two commands a newcomer needs. Both install missing packages first (scripts/setup.sh).
#   make play              build the optimised game and start it (extra options: make play ARGS="--device ipad")
#   make test              build the checked debug configuration and run every test
#   make package           build the Debian package build/package/kalogame_<version>_<arch>.deb
#   make web               build the game as a web page (build/web/page) and serve it on localhost
#                          (PORT=8080, HOST=127.0.0.1; open the address it prints, ?autoplay=3 to watch)
# Compile jobs: one per core as far as the free memory allows (scripts/build-jobs.sh); JOBS=N sets it.
.PHONY: play test package web

PORT ?= 8080
# 0.0.0.0 lets a phone on the same network open it too.
HOST ?= 127.0.0.1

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

web:
	bash scripts/setup.sh
	cmake --preset web
	jobs=$$(bash scripts/build-jobs.sh) && cmake --build --preset web -j "$$jobs"
	@echo "web: serving build/web/page at http://$(HOST):$(PORT)/ (Ctrl-C stops it)"
	python3 -m http.server $(PORT) --bind $(HOST) --directory build/web/page
