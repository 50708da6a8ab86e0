# Thin wrapper over tools/setup-deps, CMake and CTest.
BUILD ?= build
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build test test-busy test-clang test-asan test-tsan clean play play-lan play-lan-run fuzz reference-images

all: build

deps:
	@tools/setup-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Builds everything and runs every native and managed test. A build folder
# that registers no test fails, as does a test over the time-out.
test: build
	@cd $(BUILD) && ctest -j $(JOBS) --timeout 600 --no-tests=error --output-on-failure

# `make test` while every core is busy: one spinning process per core,
# started and ended by tools/busy-test, which prints the wall time.
test-busy:
	@tools/busy-test $(MAKE) --no-print-directory test

# Builds the player and every application folder it runs (the sample game,
# build/sample-game, from content/; the race, the second track, the
# development variant and the showcase beside it), then plays the game: in
# a window when a display is set, headless otherwise. PLAY_ARGS passes
# player options, e.g. PLAY_ARGS="--frames 300".
# A scripted run (PLAY_ARGS with --input) plays headless whatever the
# display, on a data home of its own, PLAY_SCRIPT_HOME, whose save is made
# afresh each run with the tutorial done, as the scripts of content/ are
# written for (the tutorial's scripts, content/menu/inputs/play-tutorial*.txt,
# need a fresh save, which only their tests make); the player's own save is
# never touched.
# Headless, the game plays until it quits or for the --frames or --seconds
# PLAY_ARGS gives; without either, for PLAY_SECONDS of the fixed clock,
# enough to reach the menu and play the race of content/menu/inputs/play-race.txt
# to its results, on the screen of PLAY_SIZE the scripted inputs of
# content/ are written for (unless PLAY_ARGS gives --size). Online, each
# frame lets the cloud's exchanges in flight (the bundle downloads among
# them) end before the fixed clock moves on, so they take as many frames on
# a busy machine as on an idle one.
# The local cloud (tests/fake_cloud) runs on 127.0.0.1 for as long as the
# game does (port 47443, or LOCAL_CLOUD_PORT; 0 takes a free one), its
# accounts kept in LOCAL_CLOUD_STATE, and hosts the game's own bundles and
# text pack, which the game then downloads, and gives a fresh data home's
# game centre two friends whose score markers the race shows; PLAY_OFFLINE=1
# plays without it, on a device that is offline (the player's --offline).
# The terminal shows a short account of the run (tools/play-account); the
# whole output goes to PLAY_LOG, which its last line names.
PLAY_ARGS ?=
PLAY_OFFLINE ?=
PLAY_SECONDS ?= 100
PLAY_SIZE ?= 320x240
PLAY_LOG ?= $(BUILD)/play.log
PLAY_SCRIPT_HOME ?= $(abspath $(BUILD))/play-script-home
LOCAL_CLOUD_STATE ?= $(BUILD)/local-cloud
PLAY_SCRIPTED = $(filter --input,$(PLAY_ARGS))
PLAY_HEADLESS = --headless $(if $(filter --frames --seconds,$(PLAY_ARGS)),,--seconds $(PLAY_SECONDS)) \
  $(if $(filter --size,$(PLAY_ARGS)),,--size $(PLAY_SIZE))
PLAY_FRONT = $(if $(PLAY_SCRIPTED),$(PLAY_HEADLESS),$(if $(DISPLAY)$(WAYLAND_DISPLAY),--desktop,$(PLAY_HEADLESS)))
# The scripted run's home: its save, keychain and game centre made afresh
# (its bundle and shader caches kept), the save with the tutorial done.
PLAY_SAVE_SEED = $(if $(PLAY_SCRIPTED),home="$(PLAY_SCRIPT_HOME)"; \
  rm -rf "$$home/Preferences" "$$home/Keychain" "$$home/GameCenter" && (umask 077 && mkdir -p "$$home/Preferences" && \
  printf 'orvex-user-defaults 1\ns\tPlayerPrefs\ttutorialStageNames\t["10000"]\n' > "$$home/Preferences/UserDefaults.txt") && \
  export ORVEX_DATA_HOME="$$home"; )
PLAYER_RUN = $(BUILD)/orvex-player $(PLAY_FRONT) $(PLAY_ARGS) $(if $(PLAY_OFFLINE),--offline) $(BUILD)/sample-game
play: configure
	@cmake --build $(BUILD) -j $(JOBS) --target orvex-player app_folders $(if $(PLAY_OFFLINE),,fake_cloud)
	@$(PLAY_SAVE_SEED)sh tools/play-account $(PLAY_LOG) $(if $(PLAY_OFFLINE),$(PLAYER_RUN),env \
  LOCAL_CLOUD_CONTENT=$(BUILD)/sample-game/Data/Raw LOCAL_CLOUD_TEXT_PACK=$(BUILD)/sample-game/textpack.zip \
  LOCAL_CLOUD_OPTIONS="--friends $${LOCAL_CLOUD_OPTIONS:-}" sh tests/fake_cloud/play-online.sh \
  $(BUILD)/tests/fake_cloud/fake_cloud $(LOCAL_CLOUD_STATE) content/menu/cloud-states.json $(PLAYER_RUN))

comma = ,
# Two players on this machine race each other: two sample games, each with
# a loopback address, a data home (its tutorial done) and a log of its own
# (LAN_HOME/host and LAN_HOME/guest, host.log and guest.log; the terminal
# shows each one's short account), both on one discovery port this run draws; press "Two players" in both windows,
# which open side by side (640x480 each) and both run on whichever has the
# focus (the player's --run-unfocused).
# Headless, their scripted inputs of content/lan/ (written for 320x240) do,
# for LAN_FRAMES frames each, enough to race to the results and press on
# once they have counted out (near frame 3000 when the two meet at once);
# PLAY_SEED
# starts the games' random numbers elsewhere, so the two agree on another
# race seed, which orders the road's stretch after the ramp another way.
# play-lan-run plays without building first.
LAN_HOME ?= $(abspath $(BUILD))/play-lan
LAN_FRAMES ?= 3400
PLAY_SEED ?= 1
LAN_FRONT = $(if $(DISPLAY)$(WAYLAND_DISPLAY),--desktop --run-unfocused --window-at $(2),--headless --paced \
  --frames $(LAN_FRAMES) --size 320x240 --random-seed $(PLAY_SEED) --input content/lan/$(1).txt)
LAN_PLAYER = ( ORVEX_DATA_HOME=$(LAN_HOME)/$(1) ORVEX_NEARBY_INTERFACE=$(2) ORVEX_NEARBY_PORT=$$port \
  ORVEX_PEER_ID=$(3) ORVEX_PEER_NAME=$(1) sh tools/play-account $(LAN_HOME)/$(1).log \
  $(BUILD)/orvex-player --offline $(call LAN_FRONT,$(1),$(4)) $(PLAY_ARGS) $(BUILD)/sample-game \
  2>&1; echo $$? > $(LAN_HOME)/$(1).status ) | sed -u 's/^/$(1): /'
play-lan: configure
	@cmake --build $(BUILD) -j $(JOBS) --target orvex-player content_game
	@$(MAKE) --no-print-directory play-lan-run

play-lan-run:
	@port=$$((40000 + $$$$ % 20000)); tries=0; \
	while [ -n "$$(ss -Haun "sport = :$$port" 2>/dev/null)" ] && [ $$tries -lt 100 ]; do \
	  port=$$((40000 + ($$port - 40000 + 7919) % 20000)); tries=$$((tries + 1)); done; \
	for role in host guest; do mkdir -p $(LAN_HOME)/$$role/Preferences; rm -f $(LAN_HOME)/$$role.status; \
	  [ -e $(LAN_HOME)/$$role/Preferences/UserDefaults.txt ] || \
	  printf 'orvex-user-defaults 1\ns\tPlayerPrefs\ttutorialStageNames\t["10000"]\n' \
	    > $(LAN_HOME)/$$role/Preferences/UserDefaults.txt; done; \
	echo "play-lan: discovery port $$port, logs in $(LAN_HOME)"; \
	$(call LAN_PLAYER,host,127.0.0.2,2,0$(comma)0) & \
	$(call LAN_PLAYER,guest,127.0.0.3,1,640$(comma)0); wait; \
	host=$$(cat $(LAN_HOME)/host.status); guest=$$(cat $(LAN_HOME)/guest.status); \
	echo "play-lan: host ended with $$host, guest with $$guest"; [ "$$host" = 0 ] && [ "$$guest" = 0 ]

# Redraws the reference pictures (tests/render/*/*.png) with the current
# build, after a deliberate change of what the sample content shows.
reference-images: configure
	@cmake --build $(BUILD) -j $(JOBS) --target refresh-reference-images

# The same suite built by clang with warnings as errors.
test-clang:
	@$(MAKE) --no-print-directory test BUILD=build-clang \
	  CMAKE_FLAGS="-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DORVEX_WERROR=ON"

# The whole suite under AddressSanitizer (with UBSan) and ThreadSanitizer.
test-asan:
	@$(MAKE) --no-print-directory test BUILD=build-asan CMAKE_FLAGS="-DORVEX_SANITIZE=address"

test-tsan:
	@TSAN_OPTIONS="suppressions=$(CURDIR)/cmake/tsan-suppressions.txt $(TSAN_OPTIONS)" \
	  $(MAKE) --no-print-directory test BUILD=build-tsan CMAKE_FLAGS="-DORVEX_SANITIZE=thread"

# Every fuzz target, with the whole tree instrumented for coverage (clang),
# each run for FUZZ_SECONDS on a scratch copy of its seeds in fuzz/<area>/corpus/,
# FUZZ_JOBS at once (half the cores when unset).
FUZZ_SECONDS ?= 60
fuzz: deps
	@cmake -S . -B build-fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DORVEX_FUZZ=ON >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target fuzzers
	@tools/run-fuzzers build-fuzz $(FUZZ_SECONDS)

clean:
	@rm -rf build build-clang build-asan build-tsan build-fuzz
