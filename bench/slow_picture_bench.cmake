# Frame times while a picture takes seconds to rasterise (a timing program).
add_executable(slow_picture_bench slow_picture_bench.cpp)
target_link_libraries(slow_picture_bench PRIVATE engine SDL2::SDL2)
target_compile_definitions(slow_picture_bench PRIVATE VEVO_PICTURES_DIR="${CMAKE_SOURCE_DIR}/assets/pictures")
