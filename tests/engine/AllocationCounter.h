#pragma once

// Counts heap allocations made on the calling thread while armed. The test program replaces the
// global operator new and delete (and, on glibc without a sanitizer, malloc and its relatives,
// which JUCE's buffers use) with versions that count.
namespace allocationcounter
{
// Whether plain malloc calls are counted too in this build.
bool countsMalloc();

class Scope
{
public:
    Scope();
    ~Scope();
    long allocations() const;

private:
    long startCount;
};
} // namespace allocationcounter
