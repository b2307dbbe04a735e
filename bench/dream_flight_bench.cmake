# The dream's flight under the autoplayer and under a steady tapper: failures
# per dream and the time to the kiss.
vevo_bench(dream_flight_bench dream_flight_bench.cpp LIBS app_lib)
target_include_directories(dream_flight_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests)
