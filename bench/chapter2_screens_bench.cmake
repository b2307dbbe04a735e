# One frame of the post office and of the therapist in the real scene.
vevo_bench(chapter2_screens_bench chapter2_screens_bench.cpp LIBS content game engine)
