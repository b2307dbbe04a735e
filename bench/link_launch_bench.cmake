# The frames around a tap on the park's link, with a launcher that stays.
add_executable(link_launch_bench link_launch_bench.cpp)
target_link_libraries(link_launch_bench PRIVATE content game engine)
