# The two commands a newcomer needs. Both install missing packages first (scripts/setup.sh).
#   make play              build the optimised game and start it (extra options: make play ARGS="--device ipad")
#   make test              build the checked debug configuration and run every test
.PHONY: play test

play:
	bash scripts/setup.sh
	cmake --preset release
	cmake --build --preset release --target kalogame
	./build/release/app/kalogame $(ARGS)

test:
	bash scripts/setup.sh
	cmake --preset dev
	cmake --build --preset dev
	ctest --preset dev
