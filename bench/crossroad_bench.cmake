# A frame of the crossroad's traffic, headless.
vevo_bench(crossroad_bench crossroad_bench.cpp allocation_count.cpp LIBS content game engine)
