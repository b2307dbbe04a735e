# One frame of 100 running tweens and 20 animation controllers.
vevo_bench(animation_bench animation_bench.cpp LIBS engine)
