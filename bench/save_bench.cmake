# The player data's save and load, in microseconds.
vevo_bench(save_bench save_bench.cpp LIBS game)
