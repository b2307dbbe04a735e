# A frame of the bedroom and of the dream on the real scene.
vevo_bench(chapter1_frame_bench chapter1_frame_bench.cpp allocation_count.cpp LIBS content game engine)
