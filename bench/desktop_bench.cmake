# The desktop backend offscreen at 1920 x 1080: first frame and frames per second.
vevo_bench(desktop_bench desktop_bench.cpp LIBS engine)
