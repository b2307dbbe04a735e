# One screen of the game drawn offscreen, beside a blank window as the floor.
vevo_bench(screen_draw_bench screen_draw_bench.cpp LIBS app_lib content game engine SDL2::SDL2)
target_compile_definitions(screen_draw_bench PRIVATE VEVO_PICTURES_DIR="${CMAKE_SOURCE_DIR}/assets/pictures")
