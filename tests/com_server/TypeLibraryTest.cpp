// The shared COM plumbing linked straight into the test: a factory table
// with two classes counted by the module, and type-library registration
// texts and failures.
#include <windows.h>
#include <oleauto.h>

#include <gtest/gtest.h>

#include <atomic>
#include <new>

#include "TvComModule.h"
#include "TvTypeLibrary.h"
#include "clTvClassFactory.h"

namespace {

// {5C1A3E20-7F10-4C6B-9D44-0B7E8A2D1F01} and {5C1A3E20-7F10-4C6B-9D44-0B7E8A2D1F02}
constexpr CLSID kClassA = {0x5C1A3E20, 0x7F10, 0x4C6B, {0x9D, 0x44, 0x0B, 0x7E, 0x8A, 0x2D, 0x1F, 0x01}};
constexpr CLSID kClassB = {0x5C1A3E20, 0x7F10, 0x4C6B, {0x9D, 0x44, 0x0B, 0x7E, 0x8A, 0x2D, 0x1F, 0x02}};

// An object that tells which class made it.
class clTagged : public IPersist {
 public:
  explicit clTagged(REFCLSID classId) : classId_(classId) { tv::ObjectCreated(); }
  virtual ~clTagged() { tv::ObjectDestroyed(); }
  STDMETHODIMP QueryInterface(REFIID riid, void** object) override {
    *object = nullptr;
    if (!IsEqualIID(riid, IID_IUnknown) && !IsEqualIID(riid, IID_IPersist)) return E_NOINTERFACE;
    *object = static_cast<IPersist*>(this);
    AddRef();
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++references_; }
  STDMETHODIMP_(ULONG) Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }
  STDMETHODIMP GetClassID(CLSID* classId) override {
    *classId = classId_;
    return S_OK;
  }

 private:
  CLSID classId_;
  std::atomic<ULONG> references_{1};
};

// These globals are shared by every test in the process, so tests compare against values read
// beforehand.
int g_createCalls = 0;
IUnknown* g_lastOuter = nullptr;

// Accepts aggregation and records the outer object it was given.
HRESULT CreateA(IUnknown* outer, IUnknown** inner) {
  ++g_createCalls;
  g_lastOuter = outer;
  *inner = new (std::nothrow) clTagged(kClassA);
  return *inner ? S_OK : E_OUTOFMEMORY;
}

// Refuses an outer object before allocating anything.
HRESULT CreateB(IUnknown* outer, IUnknown** inner) {
  ++g_createCalls;
  if (outer) return CLASS_E_NOAGGREGATION;
  *inner = new (std::nothrow) clTagged(kClassB);
  return *inner ? S_OK : E_OUTOFMEMORY;
}

const tv::TvClassEntry kTable[] = {{&kClassA, &CreateA}, {&kClassB, &CreateB}};

// Returns GUID_NULL when no factory is handed out or creation fails; otherwise it returns the id
// the new object reports.
CLSID MadeBy(REFCLSID classId) {
  IClassFactory* factory = nullptr;
  CLSID made = GUID_NULL;
  if (tv::ClassObjectFromTable(kTable, classId, IID_IClassFactory, reinterpret_cast<void**>(&factory)) != S_OK)
    return made;
  IPersist* object = nullptr;
  if (factory->CreateInstance(nullptr, IID_IPersist, reinterpret_cast<void**>(&object)) == S_OK) {
    object->GetClassID(&made);
    object->Release();
  }
  factory->Release();
  return made;
}

TEST(ClassFactoryTable, EachEntryMakesItsOwnClass) {
  EXPECT_TRUE(IsEqualCLSID(MadeBy(kClassA), kClassA));
  EXPECT_TRUE(IsEqualCLSID(MadeBy(kClassB), kClassB));
  // MadeBy releases both the object and the factory, so nothing stays live and the module is idle.
  EXPECT_EQ(tv::LiveObjectCount(), 0);
  EXPECT_TRUE(tv::ComModuleIdle());
  void* object = reinterpret_cast<void*>(1);
  // An interface id is not in the table, and the out pointer, preset to non-null, is cleared.
  EXPECT_EQ(tv::ClassObjectFromTable(kTable, IID_IPersist, IID_IClassFactory, &object), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(object, nullptr);
  // With 0 passed ahead of the class id, even kClassA is not found.
  EXPECT_EQ(tv::ClassObjectFromTable(kTable, 0, kClassA, IID_IClassFactory, &object), CLASS_E_CLASSNOTAVAILABLE);
}

TEST(ClassFactoryTable, EachEntryHasOneFactory) {
  IClassFactory* a = nullptr;
  IClassFactory* again = nullptr;
  IClassFactory* b = nullptr;
  ASSERT_EQ(tv::ClassObjectFromTable(kTable, kClassA, IID_IClassFactory, reinterpret_cast<void**>(&a)), S_OK);
  ASSERT_EQ(tv::ClassObjectFromTable(kTable, kClassA, IID_IClassFactory, reinterpret_cast<void**>(&again)), S_OK);
  ASSERT_EQ(tv::ClassObjectFromTable(kTable, kClassB, IID_IClassFactory, reinterpret_cast<void**>(&b)), S_OK);
  // Asking twice for the same entry returns the same factory.
  EXPECT_EQ(a, again);
  EXPECT_NE(a, b);
  again->Release();
  a->Release();
  b->Release();
  // Once every factory reference is released, the module is idle.
  EXPECT_TRUE(tv::ComModuleIdle());
}

TEST(ClassFactoryTable, AggregationAsksForIUnknownOnlyAndHandsTheOuterObjectOn) {
  IClassFactory* factory = nullptr;
  ASSERT_EQ(tv::ClassObjectFromTable(kTable, kClassA, IID_IClassFactory, reinterpret_cast<void**>(&factory)), S_OK);
  clTagged outerStandIn(GUID_NULL);  // only its address is handed on
  IUnknown* outer = &outerStandIn;
  const int callsBefore = g_createCalls;
  void* object = nullptr;
  // With an outer object, the factory refuses any interface but IUnknown before calling CreateA,
  // so the call count does not change.
  EXPECT_EQ(factory->CreateInstance(outer, IID_IPersist, &object), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(g_createCalls, callsBefore);  // refused before anything is made
  ASSERT_EQ(factory->CreateInstance(outer, IID_IUnknown, &object), S_OK);
  EXPECT_EQ(g_lastOuter, outer);
  EXPECT_EQ(tv::LiveObjectCount(), 3);  // the stand-in, the factory and the object
  static_cast<IUnknown*>(object)->Release();
  factory->Release();

  ASSERT_EQ(tv::ClassObjectFromTable(kTable, kClassB, IID_IClassFactory, reinterpret_cast<void**>(&factory)), S_OK);
  object = reinterpret_cast<void*>(1);
  EXPECT_EQ(factory->CreateInstance(outer, IID_IUnknown, &object), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(object, nullptr);
  factory->Release();
  EXPECT_EQ(tv::LiveObjectCount(), 1);  // the stand-in
}

TEST(ClassFactoryTable, ServerLocksCountLikeObjects) {
  IClassFactory* factory = nullptr;
  ASSERT_EQ(tv::ClassObjectFromTable(kTable, kClassB, IID_IClassFactory, reinterpret_cast<void**>(&factory)), S_OK);
  EXPECT_FALSE(tv::ComModuleIdle());
  // Two locks are taken and the factory is released, so only the lock count keeps the module busy.
  factory->LockServer(TRUE);
  factory->LockServer(TRUE);
  factory->Release();
  EXPECT_EQ(tv::ServerLockCount(), 2);
  EXPECT_FALSE(tv::ComModuleIdle());
  // tv::LockServer(false) lowers the same count that IClassFactory::LockServer raised, and the
  // module is idle only after both locks are undone.
  tv::LockServer(false);
  tv::LockServer(false);
  EXPECT_TRUE(tv::ComModuleIdle());
}

TEST(TypeLibrary, VersionKeyIsHexadecimalAndSystemKindFollowsTheBuild) {
  // {627B1B3E-F003-4B78-861D-B599317A9E9A}
  constexpr GUID libid = {0x627B1B3E, 0xF003, 0x4B78, {0x86, 0x1D, 0xB5, 0x99, 0x31, 0x7A, 0x9E, 0x9A}};
  EXPECT_EQ(tv::TypeLibVersionKey(libid, 1, 0), L"TypeLib\\{627B1B3E-F003-4B78-861D-B599317A9E9A}\\1.0");
  // The minor number is written in hexadecimal: 15 becomes "f".
  EXPECT_EQ(tv::TypeLibVersionKey(libid, 2, 15), L"TypeLib\\{627B1B3E-F003-4B78-861D-B599317A9E9A}\\2.f");
  // The system kind follows the pointer size of the build.
  EXPECT_EQ(tv::kTypeLibSysKind, sizeof(void*) == 8 ? SYS_WIN64 : SYS_WIN32);
}

TEST(TypeLibrary, MissingLibrariesFailToRegisterAndAreNoFailureToRemove) {
  // {5C1A3E20-7F10-4C6B-9D44-0B7E8A2D1F03}: never registered.
  constexpr GUID unknown = {0x5C1A3E20, 0x7F10, 0x4C6B, {0x9D, 0x44, 0x0B, 0x7E, 0x8A, 0x2D, 0x1F, 0x03}};
  // Removing a LIBID that was never registered counts as success.
  EXPECT_EQ(tv::UnregisterTypeLibrary(unknown, 1, 0), S_OK);
  EXPECT_TRUE(FAILED(tv::RegisterTypeLibrary(L"C:\\no such folder\\none.dll")));
  // The test executable carries no type library, so registering it fails.
  EXPECT_TRUE(FAILED(tv::RegisterTypeLibrary(tv::ModuleFilePath(nullptr))));  // this program carries none
}

}  // namespace
