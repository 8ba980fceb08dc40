/*
 * Keeps process-wide live counts of GDI objects and device contexts in atomics that the NGdi
 * owners bump, and opens and closes memory device contexts, counting only ones actually created.
 */
#include "NGdi.h"

#include <atomic>

namespace {
std::atomic<long> g_liveGdiObjects{0};
std::atomic<long> g_liveDeviceContexts{0};
}

long NLiveGdiObjects() { return g_liveGdiObjects.load(); }
long NLiveDeviceContexts() { return g_liveDeviceContexts.load(); }

namespace ngdi_detail {
void CountCreated() { ++g_liveGdiObjects; }
void CountDeleted() { --g_liveGdiObjects; }
void CountDCOpened() { ++g_liveDeviceContexts; }
void CountDCClosed() { --g_liveDeviceContexts; }
}

NMemoryDC::NMemoryDC(HDC compatibleWith) : m_dc(CreateCompatibleDC(compatibleWith))
{
    if (m_dc) ngdi_detail::CountDCOpened();
}

NMemoryDC::~NMemoryDC()
{
    if (m_dc) {
        DeleteDC(m_dc);
        ngdi_detail::CountDCClosed();
    }
}
