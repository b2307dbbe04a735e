# The desktop backend offscreen: frames drawn per second, processor time and
# peak memory, for a synthetic scene and the game's main menu.
vevo_bench(desktop_bench desktop_bench.cpp LIBS content game engine)
target_compile_definitions(desktop_bench PRIVATE VEVO_PICTURES_DIR="${CMAKE_SOURCE_DIR}/assets/pictures")
