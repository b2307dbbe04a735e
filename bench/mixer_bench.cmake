# The software mixer: 16 voices at mixed pitches, 10 s of 48 kHz stereo.
vevo_bench(mixer_bench mixer_bench.cpp LIBS engine)
