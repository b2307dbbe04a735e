# Trigger-contact steps with 200 colliders, in nanoseconds per step.
vevo_bench(physics_bench physics_bench.cpp LIBS engine)
