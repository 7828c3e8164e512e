#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define DOVEL2_TEST_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define DOVEL2_TEST_SANITIZED 1
#endif

// ThreadSanitizer's runtime defines operator new and delete itself, so they cannot be replaced
// there; its allocation hook counts instead (see the end of this file).
#if defined(__SANITIZE_THREAD__)
#define DOVEL2_TEST_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define DOVEL2_TEST_TSAN 1
#endif
#endif

#if defined(__GLIBC__) && !defined(DOVEL2_TEST_SANITIZED)
#define DOVEL2_COUNT_MALLOC 1
#else
#define DOVEL2_COUNT_MALLOC 0
#endif

namespace
{
// Only the armed thread counts, so the message thread or a host's other threads never disturb a
// measurement. Constant-initialised, so reading it never allocates.
thread_local bool armed = false;
std::atomic<long> counter {0};

inline void noteAllocation() noexcept
{
    if (armed)
        counter.fetch_add(1, std::memory_order_relaxed);
}

// When malloc itself counts, operator new leaves the counting to it.
inline void noteNew() noexcept
{
    if (DOVEL2_COUNT_MALLOC == 0)
        noteAllocation();
}

[[maybe_unused]] void* allocate(std::size_t size)
{
    noteNew();
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

[[maybe_unused]] void* allocateAligned(std::size_t size, std::align_val_t alignment)
{
    noteNew();
    const auto align = static_cast<std::size_t>(alignment);
    const auto rounded = (size + align - 1) / align * align;
    if (void* p = std::aligned_alloc(align, rounded == 0 ? align : rounded))
        return p;
    throw std::bad_alloc();
}
} // namespace

namespace allocationcounter
{
bool countsMalloc()
{
    return DOVEL2_COUNT_MALLOC != 0;
}

Scope::Scope() : startCount(counter.load())
{
    armed = true;
}

Scope::~Scope()
{
    armed = false;
}

long Scope::allocations() const
{
    return counter.load() - startCount;
}
} // namespace allocationcounter

#if defined(DOVEL2_TEST_TSAN)
// Declared here: GCC does not ship the sanitizer interface headers, but its runtime has the hook.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*,
                                                                  std::size_t),
                                                         void (*)(const volatile void*));

namespace
{
const int installHooks = __sanitizer_install_malloc_and_free_hooks(
    [](const volatile void*, std::size_t) { noteAllocation(); }, [](const volatile void*) {});
} // namespace
#else
void* operator new(std::size_t size)
{
    return allocate(size);
}
void* operator new[](std::size_t size)
{
    return allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return allocate(size);
    }
    catch (...)
    {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return allocate(size);
    }
    catch (...)
    {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return allocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return allocateAligned(size, alignment);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}
#endif

#if DOVEL2_COUNT_MALLOC
// glibc lets a program interpose its allocator; these hand every call on to glibc's own.
extern "C"
{
    void* __libc_malloc(std::size_t);
    void* __libc_calloc(std::size_t, std::size_t);
    void* __libc_realloc(void*, std::size_t);
    void* __libc_memalign(std::size_t, std::size_t);
    void __libc_free(void*);

    void* malloc(std::size_t size) noexcept
    {
        noteAllocation();
        return __libc_malloc(size);
    }
    void* calloc(std::size_t count, std::size_t size) noexcept
    {
        noteAllocation();
        return __libc_calloc(count, size);
    }
    void* realloc(void* p, std::size_t size) noexcept
    {
        noteAllocation();
        return __libc_realloc(p, size);
    }
    void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept
    {
        noteAllocation();
        return __libc_memalign(alignment, size);
    }
    int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept
    {
        noteAllocation();
        void* p = __libc_memalign(alignment, size);
        if (p == nullptr)
            return 12; // ENOMEM
        *out = p;
        return 0;
    }
    void free(void* p) noexcept
    {
        __libc_free(p);
    }
}
#endif
