# Building the draw list for 1,000 sprites and a 50-element interface.
vevo_bench(ui_bench ui_bench.cpp LIBS engine)
