# One frame of the post office and of the therapist in the real scene.
vevo_bench(chapter2_screens_bench chapter2_screens_bench.cpp allocation_count.cpp LIBS content game engine)
