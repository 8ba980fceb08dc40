// The test COM server registered with the real regsvr32 and used through
// COM: its factory table of two classes, aggregation, the module's object
// and lock counts behind DllCanUnloadNow, and its type library registered
// and taken out again by LIBID.
#include <windows.h>
#include <oleauto.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "ProgramPaths.h"
#include "Registration.h"
#include "TestServerGuids.h"
#include "TvTypeLibrary.h"

namespace {

// With its drive, as the registration writes it.
std::wstring ServerPath() { return tvtest::TestPluginPath(L"com\\tvtest_com_server.dll"); }

// StringFromGUID2 writes the braced form: 38 characters plus the terminator, which fits in 40. The
// zeroed buffer makes a failed call yield an empty string.
std::wstring GuidText(REFGUID guid) {
  wchar_t text[40] = {};
  StringFromGUID2(guid, text, 40);
  return text;
}

// Compares addresses after each argument converts to IUnknown*. Two interfaces of one object
// compare equal only if they share that address, so callers pass the pointers returned for
// IUnknown when testing identity.
bool SameObject(IUnknown* a, IUnknown* b) { return a == b; }

class ComServerTest : public testing::Test {
 protected:
  // Unregisters first and ignores the result, to clear what an earlier run may have left.
  // Registration must then succeed with exit code 0. The true argument means unregister, as the
  // key checks further down show.
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    tvtest::RunRegsvr32(ServerPath(), true);
    ASSERT_EQ(tvtest::RunRegsvr32(ServerPath(), false), 0);
  }
  // TearDown unregisters and expects success, so a test that unregisters must register again
  // before it ends.
  void TearDown() override {
    EXPECT_EQ(tvtest::RunRegsvr32(ServerPath(), true), 0);
    CoUninitialize();
  }

  // A function of the server loaded into this process by COM.
  template <typename T>
  T ServerExport(const char* name) {
    // GetModuleHandleW finds the server only once COM has loaded it into this process; before that
    // the helper returns null. LiveObjects and ServerLocks call the result directly, so the server
    // must already be loaded when they are used.
    HMODULE module = GetModuleHandleW(L"tvtest_com_server.dll");
    return module ? reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
  }
  LONG LiveObjects() { return ServerExport<TvTestCountFn>("TvTestLiveObjects")(); }
  LONG ServerLocks() { return ServerExport<TvTestCountFn>("TvTestServerLocks")(); }
  // Falls back to E_FAIL when the server is not loaded, instead of calling through a null pointer.
  HRESULT CanUnloadNow() {
    auto canUnload = ServerExport<HRESULT(WINAPI*)()>("DllCanUnloadNow");
    return canUnload ? canUnload() : E_FAIL;
  }
};

TEST_F(ComServerTest, RegistrationWritesTheClassesAndTheTypeLibraryByLibid) {
  const std::wstring counterKey = L"CLSID\\" + GuidText(kClsidTvTestCounter);
  EXPECT_EQ(tvtest::ClassesValue(counterKey + L"\\InprocServer32"), ServerPath());
  EXPECT_EQ(tvtest::ClassesValue(L"CLSID\\" + GuidText(kClsidTvTestPlain) + L"\\InprocServer32"), ServerPath());
  // The version key writes the minor number in hexadecimal: kTestLibMinor 10 gives "1.a".
  const std::wstring version = tv::TypeLibVersionKey(kLibidTvTestCom, kTestLibMajor, kTestLibMinor);
  EXPECT_EQ(version, L"TypeLib\\" + GuidText(kLibidTvTestCom) + L"\\1.a");
  // Only the 64-bit system-kind key is checked, so this expectation assumes a 64-bit test build.
  EXPECT_EQ(tvtest::ClassesValue(version + L"\\0\\win64"), ServerPath());

  ITypeLib* library = nullptr;
  ASSERT_EQ(LoadRegTypeLib(kLibidTvTestCom, kTestLibMajor, kTestLibMinor, LANG_NEUTRAL, &library), S_OK);
  TLIBATTR* attributes = nullptr;
  ASSERT_EQ(library->GetLibAttr(&attributes), S_OK);
  EXPECT_EQ(attributes->syskind, SYS_WIN64);
  EXPECT_EQ(attributes->wMajorVerNum, kTestLibMajor);
  EXPECT_EQ(attributes->wMinorVerNum, kTestLibMinor);
  library->ReleaseTLibAttr(attributes);
  library->Release();

  ASSERT_EQ(tvtest::RunRegsvr32(ServerPath(), true), 0);
  EXPECT_FALSE(tvtest::ClassesKeyExists(version + L"\\0\\win64"));
  EXPECT_FALSE(tvtest::ClassesKeyExists(counterKey));
  // With the TypeLib key gone, the library can no longer be loaded by LIBID. That also stops the
  // counter's dual interface, which loads its type information the same way.
  EXPECT_NE(LoadRegTypeLib(kLibidTvTestCom, kTestLibMajor, kTestLibMinor, LANG_NEUTRAL, &library), S_OK);
  void* object = nullptr;
  EXPECT_EQ(CoCreateInstance(kClsidTvTestCounter, nullptr, CLSCTX_INPROC_SERVER, kIidITvTestCounter, &object),
            REGDB_E_CLASSNOTREG);
  // Removing what is not registered is no failure.
  EXPECT_EQ(tvtest::RunRegsvr32(ServerPath(), true), 0);
  // Registers again so that TearDown's unregister still finds something and succeeds.
  ASSERT_EQ(tvtest::RunRegsvr32(ServerPath(), false), 0);  // for TearDown
}

TEST_F(ComServerTest, FactoryTableServesBothClassesAndNoOther) {
  ITvTestCounter* counter = nullptr;
  ASSERT_EQ(CoCreateInstance(kClsidTvTestCounter, nullptr, CLSCTX_INPROC_SERVER, kIidITvTestCounter,
                             reinterpret_cast<void**>(&counter)),
            S_OK);
  LONG total = 0;
  // The counter accumulates across calls: 0 + 4 = 4, then 4 + 3 = 7.
  EXPECT_EQ(counter->Add(4, &total), S_OK);
  EXPECT_EQ(counter->Add(3, &total), S_OK);
  EXPECT_EQ(total, 7);
  IPersist* notServed = nullptr;
  // The counter answers only its own interfaces; IPersist belongs to the plain class.
  EXPECT_EQ(counter->QueryInterface(IID_IPersist, reinterpret_cast<void**>(&notServed)), E_NOINTERFACE);
  counter->Release();

  IPersist* plain = nullptr;
  ASSERT_EQ(CoCreateInstance(kClsidTvTestPlain, nullptr, CLSCTX_INPROC_SERVER, IID_IPersist,
                             reinterpret_cast<void**>(&plain)),
            S_OK);
  CLSID classId = {};
  EXPECT_EQ(plain->GetClassID(&classId), S_OK);
  EXPECT_TRUE(IsEqualCLSID(classId, kClsidTvTestPlain));
  plain->Release();

  // The server's own class object entry: a class outside the table, and the factory's interfaces.
  auto getClassObject = ServerExport<HRESULT(WINAPI*)(REFCLSID, REFIID, void**)>("DllGetClassObject");
  ASSERT_NE(getClassObject, nullptr);
  // Preset to a non-null value so the test can prove that the failure path clears the out pointer.
  void* object = reinterpret_cast<void*>(1);
  // An interface id passed as a class id is outside the table, so no factory is handed out.
  EXPECT_EQ(getClassObject(kIidITvTestCounter, IID_IClassFactory, &object), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(getClassObject(kClsidTvTestPlain, IID_IClassFactory, nullptr), E_POINTER);
  IClassFactory* factory = nullptr;
  ASSERT_EQ(getClassObject(kClsidTvTestPlain, IID_IClassFactory, reinterpret_cast<void**>(&factory)), S_OK);
  IUnknown* unknown = nullptr;
  EXPECT_EQ(factory->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
  if (unknown) unknown->Release();
  EXPECT_EQ(factory->QueryInterface(IID_IPersist, &object), E_NOINTERFACE);
  // A null out pointer is refused before any object is made.
  EXPECT_EQ(factory->CreateInstance(nullptr, IID_IPersist, nullptr), E_POINTER);
  factory->Release();
  // The factory answers IUnknown and IClassFactory only; other interfaces are refused.
  EXPECT_EQ(getClassObject(kClsidTvTestPlain, IID_IPersist, &object), E_NOINTERFACE);
}

TEST_F(ComServerTest, DualInterfaceWorksThroughTheRegisteredTypeLibrary) {
  IDispatch* dispatch = nullptr;
  ASSERT_EQ(CoCreateInstance(kClsidTvTestCounter, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                             reinterpret_cast<void**>(&dispatch)),
            S_OK);
  UINT count = 0;
  EXPECT_EQ(dispatch->GetTypeInfoCount(&count), S_OK);
  EXPECT_EQ(count, 1u);
  LPOLESTR addName = const_cast<LPOLESTR>(L"Add");
  DISPID add = 0;
  ASSERT_EQ(dispatch->GetIDsOfNames(IID_NULL, &addName, 1, LOCALE_USER_DEFAULT, &add), S_OK);
  // The type library gives Add the DISPID 1.
  EXPECT_EQ(add, 1);
  VARIANT argument;
  VariantInit(&argument);
  argument.vt = VT_I4;
  argument.lVal = 12;
  // The fields are arguments, named-argument ids, argument count and named count: one positional
  // argument and no named ones.
  DISPPARAMS params = {&argument, nullptr, 1, 0};
  VARIANT result;
  VariantInit(&result);
  ASSERT_EQ(dispatch->Invoke(add, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &result, nullptr, nullptr),
            S_OK);
  EXPECT_EQ(result.vt, VT_I4);
  // Add's new total comes back as the return value: 0 + 12 = 12.
  EXPECT_EQ(result.lVal, 12);

  LPOLESTR totalName = const_cast<LPOLESTR>(L"Total");
  DISPID total = 0;
  ASSERT_EQ(dispatch->GetIDsOfNames(IID_NULL, &totalName, 1, LOCALE_USER_DEFAULT, &total), S_OK);
  DISPPARAMS none = {nullptr, nullptr, 0, 0};
  // The previous result holds a VT_I4, so reinitialising it leaks nothing.
  VariantInit(&result);
  ASSERT_EQ(
      dispatch->Invoke(total, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr),
      S_OK);
  // The Total property reads the same running sum that Add produced.
  EXPECT_EQ(result.lVal, 12);
  dispatch->Release();
}

// An outer object that aggregates the counter: it hands out the inner
// object's interfaces and counts the references they take through it.
class clOuter : public IUnknown {
 public:
  // Answers IUnknown itself and passes every other request to the inner object. The inner object
  // sends its reference counting back here, which is how the aggregate gets a single identity.
  STDMETHODIMP QueryInterface(REFIID riid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (IsEqualIID(riid, IID_IUnknown)) {
      *object = static_cast<IUnknown*>(this);
      AddRef();
      return S_OK;
    }
    return inner ? inner->QueryInterface(riid, object) : E_NOINTERFACE;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++references; }
  // Never deletes, because the object lives on the test's stack; the count is only observed.
  STDMETHODIMP_(ULONG) Release() override { return --references; }  // lives on the test's stack

  IUnknown* inner = nullptr;
  // Starts at 1 for the test's own hold on the stack object.
  std::atomic<ULONG> references{1};
};

TEST_F(ComServerTest, CounterCanBeAggregatedAndDelegatesToItsOuterObject) {
  clOuter outer;
  void* object = nullptr;
  // COM allows only IUnknown to be asked for when an outer object is given, so any other request
  // is refused and nothing is made.
  EXPECT_EQ(CoCreateInstance(kClsidTvTestCounter, &outer, CLSCTX_INPROC_SERVER, kIidITvTestCounter, &object),
            CLASS_E_NOAGGREGATION);
  EXPECT_EQ(object, nullptr);
  // The inner unknown is stored straight into outer.inner, so the outer object's QueryInterface
  // can delegate to it at once.
  ASSERT_EQ(CoCreateInstance(kClsidTvTestCounter, &outer, CLSCTX_INPROC_SERVER, IID_IUnknown,
                             reinterpret_cast<void**>(&outer.inner)),
            S_OK);
  ASSERT_NE(outer.inner, nullptr);
  EXPECT_FALSE(SameObject(outer.inner, &outer));
  EXPECT_EQ(LiveObjects(), 1);

  // Asked through the outer object, the counter's interface counts on the outer object.
  const ULONG before = outer.references;
  ITvTestCounter* counter = nullptr;
  ASSERT_EQ(outer.QueryInterface(kIidITvTestCounter, reinterpret_cast<void**>(&counter)), S_OK);
  // The reference taken through the counter's interface lands on the outer object, not on the
  // inner one.
  EXPECT_EQ(outer.references, before + 1);
  LONG total = 0;
  EXPECT_EQ(counter->Add(2, &total), S_OK);
  EXPECT_EQ(total, 2);
  IUnknown* identity = nullptr;
  ASSERT_EQ(counter->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)), S_OK);
  EXPECT_TRUE(SameObject(identity, &outer));  // the aggregate's identity is the outer object
  identity->Release();
  counter->Release();
  EXPECT_EQ(outer.references, before);

  // Only the inner IUnknown ends the inner object.
  EXPECT_EQ(outer.inner->Release(), 0u);
  outer.inner = nullptr;
  EXPECT_EQ(LiveObjects(), 0);

  // The plain class refuses to be aggregated.
  EXPECT_EQ(CoCreateInstance(kClsidTvTestPlain, &outer, CLSCTX_INPROC_SERVER, IID_IUnknown, &object),
            CLASS_E_NOAGGREGATION);
  // The plain class refuses the outer object before it makes anything, so the out pointer is
  // cleared and no live object appears.
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(LiveObjects(), 0);
}

// Each class has one factory for the process, made on the first request and
// kept; it counts as live only while a caller holds it.
TEST_F(ComServerTest, EachClassHasOneFactoryForTheProcess) {
  // A first creation makes COM load the server DLL, so ServerExport can find DllGetClassObject.
  IUnknown* warm = nullptr;  // loads the server
  ASSERT_EQ(CoCreateInstance(kClsidTvTestPlain, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, (void**)&warm), S_OK);
  warm->Release();
  auto getClassObject = ServerExport<HRESULT(WINAPI*)(REFCLSID, REFIID, void**)>("DllGetClassObject");
  ASSERT_NE(getClassObject, nullptr);
  IClassFactory* plain = nullptr;
  IUnknown* plainAgain = nullptr;
  IClassFactory* counter = nullptr;
  ASSERT_EQ(getClassObject(kClsidTvTestPlain, IID_IClassFactory, reinterpret_cast<void**>(&plain)), S_OK);
  ASSERT_EQ(getClassObject(kClsidTvTestPlain, IID_IUnknown, reinterpret_cast<void**>(&plainAgain)), S_OK);
  ASSERT_EQ(getClassObject(kClsidTvTestCounter, IID_IClassFactory, reinterpret_cast<void**>(&counter)), S_OK);
  EXPECT_TRUE(SameObject(plain, plainAgain));
  EXPECT_FALSE(SameObject(plain, counter));
  // Two distinct factories are held, and the plain one is counted once although it is held twice.
  EXPECT_EQ(LiveObjects(), 2);  // each held factory once
  plainAgain->Release();
  // Releasing one of two references to the same factory leaves it counted.
  EXPECT_EQ(LiveObjects(), 2);
  plain->Release();
  counter->Release();
  EXPECT_EQ(LiveObjects(), 0);
  // With no factory held and no lock, the module reports it may be unloaded.
  EXPECT_EQ(CanUnloadNow(), S_OK);
  IClassFactory* again = nullptr;
  ASSERT_EQ(getClassObject(kClsidTvTestPlain, IID_IClassFactory, reinterpret_cast<void**>(&again)), S_OK);
  // The factory is kept after its last release and handed out again as the same object. It counts
  // as live only while held, so the module is idle again after this release.
  EXPECT_TRUE(SameObject(again, plain));
  again->Release();
  EXPECT_EQ(CanUnloadNow(), S_OK);
}

TEST_F(ComServerTest, LiveObjectsAndServerLocksKeepTheLibrary) {
  IClassFactory* factory = nullptr;
  ASSERT_EQ(CoGetClassObject(kClsidTvTestPlain, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                             reinterpret_cast<void**>(&factory)),
            S_OK);
  // The factory counts as a live object while it is held, so the module cannot unload.
  EXPECT_EQ(LiveObjects(), 1);  // the factory counts itself
  EXPECT_EQ(CanUnloadNow(), S_FALSE);
  EXPECT_EQ(factory->LockServer(TRUE), S_OK);
  EXPECT_EQ(ServerLocks(), 1);
  IPersist* plain = nullptr;
  ASSERT_EQ(factory->CreateInstance(nullptr, IID_IPersist, reinterpret_cast<void**>(&plain)), S_OK);
  EXPECT_EQ(LiveObjects(), 2);
  // Releasing the factory leaves the created object as the only live one.
  factory->Release();
  EXPECT_EQ(LiveObjects(), 1);
  plain->Release();
  EXPECT_EQ(LiveObjects(), 0);
  // With no live objects, the server lock alone still keeps the library.
  EXPECT_EQ(CanUnloadNow(), S_FALSE);  // still locked

  // A factory is fetched again only to call LockServer(FALSE), which undoes the earlier lock.
  ASSERT_EQ(CoGetClassObject(kClsidTvTestPlain, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                             reinterpret_cast<void**>(&factory)),
            S_OK);
  EXPECT_EQ(factory->LockServer(FALSE), S_OK);
  EXPECT_EQ(ServerLocks(), 0);
  // The lock is gone, but the factory that undid it is held and counted.
  EXPECT_EQ(CanUnloadNow(), S_FALSE);  // the factory itself
  factory->Release();
  EXPECT_EQ(CanUnloadNow(), S_OK);
}

}  // namespace
