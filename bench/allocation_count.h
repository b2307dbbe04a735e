#pragma once

// Heap allocations made so far by the whole program: a benchmark that links
// allocation_count.cpp counts every operator new, so it can report the
// allocations of a frame beside its time.
long AllocationCount();
