# One display's worth of pixels (a fill, an opaque and a blended copy) beside a blank frame.
vevo_bench(display_copy_bench display_copy_bench.cpp LIBS engine SDL2::SDL2)
