# The whole story headless under the autoplayer: speed against real time and memory.
vevo_bench(story_bench story_bench.cpp LIBS app_lib)
