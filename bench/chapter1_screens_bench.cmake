# A headless frame of screens 3 to 6 in their steady parts.
vevo_bench(chapter1_screens_bench chapter1_screens_bench.cpp LIBS content game engine)
