// Self-registration through the real regsvr32, COM creation, the module's
// unload answer, aggregation and the type library behind the dual interface.
#include "ShellObjectFixture.h"  // <windows.h> first

#include <oleauto.h>

#include <set>

namespace {

const std::wstring kClass = L"CLSID\\{2C49B5D0-ACE7-4D17-9DF0-A254A6C5A0C5}";
// {61CFBBC0-5A16-4160-BCBA-FFB5EF3E9DAD}
const GUID kLibid = {0x61CFBBC0, 0x5A16, 0x4160, {0xBC, 0xBA, 0xFF, 0xB5, 0xEF, 0x3E, 0x9D, 0xAD}};
// {EA8D12BD-FC62-4172-95A5-1654EDF0906B}
const IID kIidITvxIShell = {0xEA8D12BD, 0xFC62, 0x4172, {0x95, 0xA5, 0x16, 0x54, 0xED, 0xF0, 0x90, 0x6B}};

using TvxRegistrationTest = TvxShellTest;

// These are the class id, class name, ProgID and type library id that ClassRegistrationFaults
// checks under the classes root.
const tvtest::RegisteredClass kRegistered = {L"{2C49B5D0-ACE7-4D17-9DF0-A254A6C5A0C5}", L"TvxIShell Class",
                                            L"TVXShell.TvxIShell", L"{61CFBBC0-5A16-4160-BCBA-FFB5EF3E9DAD}"};

// The type library is looked up through the registry as version 1.0, so this checks the
// registration as well as the file.
void ExpectFullSet(const std::wstring& dll) {
  EXPECT_EQ(tvtest::ClassRegistrationFaults(kRegistered, dll), std::vector<std::wstring>{});
  ITypeLib* library = nullptr;
  EXPECT_EQ(LoadRegTypeLib(kLibid, 1, 0, LANG_NEUTRAL, &library), S_OK);
  if (library) library->Release();
}

// SetUp has already registered the class once; the stray subkey shows that a second registration
// rebuilds the class key instead of adding to it.
TEST_F(TvxRegistrationTest, RegisteringTwiceLeavesOneCleanClassKeyAndRemovalKeepsClsid) {
  ExpectFullSet(folder_.Dll());
  HKEY stray = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, (kClass + L"\\Stray").c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &stray, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(stray);
  ASSERT_EQ(RunRegsvr32(folder_.Dll(), false), 0);
  ExpectFullSet(folder_.Dll());
  EXPECT_FALSE(ClassesKeyExists(kClass + L"\\Stray"));

  // Unregistering removes every key of the class, but the shared CLSID root must survive, and
  // neither the type library nor the class can be reached afterwards.
  ASSERT_EQ(RunRegsvr32(folder_.Dll(), true), 0);
  EXPECT_EQ(tvtest::ClassKeysLeft(kRegistered), std::vector<std::wstring>{});
  EXPECT_TRUE(ClassesKeyExists(L"CLSID"));
  ITypeLib* library = nullptr;
  EXPECT_NE(LoadRegTypeLib(kLibid, 1, 0, LANG_NEUTRAL, &library), S_OK);
  if (library) library->Release();
  IUnknown* object = nullptr;
  EXPECT_EQ(CoCreateInstance(kClsidTvxIShell, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, (void**)&object),
            REGDB_E_CLASSNOTREG);
}

// COM identity: asking any served interface for IUnknown must return the same pointer the object
// was created with.
TEST_F(TvxRegistrationTest, ObjectServesItsInterfacesWithOneIdentity) {
  IUnknown* object = Create<IUnknown>(IID_IUnknown);
  ASSERT_NE(object, nullptr);
  const IID* served[] = {&IID_IShellExtInit, &IID_IContextMenu, &IID_IShellPropSheetExt, &IID_IDispatch,
                         &kIidITvxIShell};
  for (const IID* iid : served) {
    IUnknown* other = nullptr;
    EXPECT_EQ(object->QueryInterface(*iid, (void**)&other), S_OK);
    if (!other) continue;
    IUnknown* identity = nullptr;
    other->QueryInterface(IID_IUnknown, (void**)&identity);
    EXPECT_EQ(identity, object);
    if (identity) identity->Release();
    other->Release();
  }
  IUnknown* none = nullptr;
  EXPECT_EQ(object->QueryInterface(IID_IPersistFile, (void**)&none), E_NOINTERFACE);

  IShellPropSheetExt* sheet = nullptr;
  object->QueryInterface(IID_IShellPropSheetExt, (void**)&sheet);
  ASSERT_NE(sheet, nullptr);
  // The object only adds pages; replacing a page is not served.
  EXPECT_EQ(sheet->ReplacePage(0, nullptr, 0), E_NOTIMPL);
  sheet->Release();

  IDispatch* dispatch = nullptr;
  object->QueryInterface(IID_IDispatch, (void**)&dispatch);
  ASSERT_NE(dispatch, nullptr);
  UINT count = 0;
  // There is exactly one type info, at index 0; it describes the dual interface, and index 1 is
  // refused.
  EXPECT_EQ(dispatch->GetTypeInfoCount(&count), S_OK);
  EXPECT_EQ(count, 1u);
  ITypeInfo* info = nullptr;
  ASSERT_EQ(dispatch->GetTypeInfo(0, 0, &info), S_OK);
  TYPEATTR* attributes = nullptr;
  ASSERT_EQ(info->GetTypeAttr(&attributes), S_OK);
  EXPECT_TRUE(IsEqualGUID(attributes->guid, kIidITvxIShell));
  info->ReleaseTypeAttr(attributes);
  BSTR name = nullptr;
  BSTR help = nullptr;
  EXPECT_EQ(info->GetDocumentation(MEMBERID_NIL, &name, &help, nullptr, nullptr), S_OK);
  EXPECT_STREQ(name, L"ITvxIShell");
  EXPECT_STREQ(help, L"ITvxIShell Interface");
  SysFreeString(name);
  SysFreeString(help);
  info->Release();
  EXPECT_EQ(dispatch->GetTypeInfo(1, 0, &info), DISP_E_BADINDEX);
  dispatch->Release();
  object->Release();
}

// DllCanUnloadNow answers S_FALSE while any object lives and S_OK once the last one is released.
TEST_F(TvxRegistrationTest, CanUnloadAnswersFalseWhileAnObjectLives) {
  IContextMenu* menu = Create<IContextMenu>(IID_IContextMenu);
  ASSERT_NE(menu, nullptr);
  HMODULE library = GetModuleHandleW(folder_.Dll().c_str());
  ASSERT_NE(library, nullptr);
  using CanUnload = HRESULT(WINAPI*)();
  auto canUnload = reinterpret_cast<CanUnload>(GetProcAddress(library, "DllCanUnloadNow"));
  ASSERT_NE(canUnload, nullptr);
  EXPECT_EQ(canUnload(), S_FALSE);
  menu->Release();
  EXPECT_EQ(canUnload(), S_OK);

  // A held class factory and a server lock count like an object.
  IClassFactory* factory = nullptr;
  ASSERT_EQ(CoGetClassObject(kClsidTvxIShell, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory, (void**)&factory),
            S_OK);
  // The server lock must keep the module loaded after the factory itself is released.
  factory->LockServer(TRUE);
  IUnknown* other = nullptr;
  // IID_IUnknown is passed as the class id here, so this asks for an unknown class and must be
  // refused.
  EXPECT_EQ(reinterpret_cast<HRESULT(WINAPI*)(REFCLSID, REFIID, void**)>(GetProcAddress(library, "DllGetClassObject"))(
                IID_IUnknown, IID_IClassFactory, (void**)&other),
            CLASS_E_CLASSNOTAVAILABLE);
  factory->Release();
  EXPECT_EQ(canUnload(), S_FALSE);
  ASSERT_EQ(CoGetClassObject(kClsidTvxIShell, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory, (void**)&factory),
            S_OK);
  factory->LockServer(FALSE);
  factory->Release();
  EXPECT_EQ(canUnload(), S_OK);
}

// The shell asks for the class object often: it gets the one factory of the
// class each time, and that factory, once let go, keeps nothing loaded.
TEST_F(TvxRegistrationTest, ClassObjectIsOneFactoryForTheProcess) {
  // Creating an object through COM loads the library, which GetModuleHandleW needs in order to
  // find it.
  IUnknown* warm = Create<IUnknown>(IID_IUnknown);  // loads the library
  ASSERT_NE(warm, nullptr);
  warm->Release();
  HMODULE library = GetModuleHandleW(folder_.Dll().c_str());
  ASSERT_NE(library, nullptr);
  auto getClassObject =
      reinterpret_cast<HRESULT(WINAPI*)(REFCLSID, REFIID, void**)>(GetProcAddress(library, "DllGetClassObject"));
  auto canUnload = reinterpret_cast<HRESULT(WINAPI*)()>(GetProcAddress(library, "DllCanUnloadNow"));
  ASSERT_NE(getClassObject, nullptr);
  ASSERT_NE(canUnload, nullptr);
  IClassFactory* first = nullptr;
  IClassFactory* second = nullptr;
  ASSERT_EQ(getClassObject(kClsidTvxIShell, IID_IClassFactory, (void**)&first), S_OK);
  ASSERT_EQ(getClassObject(kClsidTvxIShell, IID_IClassFactory, (void**)&second), S_OK);
  // Both calls hand out the same factory; a held factory counts like a live object.
  EXPECT_EQ(first, second);
  second->Release();
  EXPECT_EQ(canUnload(), S_FALSE);  // still held
  first->Release();
  EXPECT_EQ(canUnload(), S_OK);
  IClassFactory* again = nullptr;
  ASSERT_EQ(getClassObject(kClsidTvxIShell, IID_IClassFactory, (void**)&again), S_OK);
  // After every reference is released, the next request returns the same factory pointer, so the
  // factory outlives its references.
  EXPECT_EQ(again, first);
  IContextMenu* menu = nullptr;
  EXPECT_EQ(again->CreateInstance(nullptr, IID_IContextMenu, (void**)&menu), S_OK);
  again->Release();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(canUnload(), S_FALSE);
  menu->Release();
  EXPECT_EQ(canUnload(), S_OK);
}

// An outer object that counts its references and hands out the inner object's interfaces.
class OuterObject : public IUnknown {
 public:
  STDMETHODIMP QueryInterface(REFIID riid, void** object) override {
    if (IsEqualIID(riid, IID_IUnknown)) {
      *object = this;
      AddRef();
      return S_OK;
    }
    return inner_ ? inner_->QueryInterface(riid, object) : E_NOINTERFACE;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++references_; }
  STDMETHODIMP_(ULONG) Release() override { return --references_; }
  IUnknown* inner_ = nullptr;
  ULONG references_ = 1;
};

TEST_F(TvxRegistrationTest, AggregatedObjectDelegatesToItsOuterObject) {
  OuterObject outer;
  // COM requires an aggregated object to be requested as IUnknown, so asking for any other
  // interface with an outer object is refused.
  IContextMenu* refused = nullptr;
  EXPECT_EQ(CoCreateInstance(kClsidTvxIShell, &outer, CLSCTX_INPROC_SERVER, IID_IContextMenu, (void**)&refused),
            CLASS_E_NOAGGREGATION);
  // inner_ receives the inner object's own IUnknown, which hands out its interfaces and counts
  // references on itself.
  ASSERT_EQ(CoCreateInstance(kClsidTvxIShell, &outer, CLSCTX_INPROC_SERVER, IID_IUnknown, (void**)&outer.inner_),
            S_OK);
  IContextMenu* menu = nullptr;
  ASSERT_EQ(outer.inner_->QueryInterface(IID_IContextMenu, (void**)&menu), S_OK);
  // An interface taken from the inner object adds its reference to the outer object, so the count
  // goes from 1 to 2.
  EXPECT_EQ(outer.references_, 2u);  // counted on the outer object
  IUnknown* identity = nullptr;
  ASSERT_EQ(menu->QueryInterface(IID_IUnknown, (void**)&identity), S_OK);
  EXPECT_EQ(identity, &outer);
  identity->Release();
  menu->Release();
  EXPECT_EQ(outer.references_, 1u);
  // Only the inner IUnknown's own count remains, so releasing it returns 0.
  EXPECT_EQ(outer.inner_->Release(), 0u);
}

}  // namespace

namespace {

TEST_F(TvxRegistrationTest, LibraryCarriesItsNameBitmapsPagesAndScript) {
  // Loading the library as a data file gives its resources without running its entry point.
  HMODULE library = LoadLibraryExW(folder_.Dll().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(library, nullptr);
  wchar_t name[32] = {};
  EXPECT_GT(LoadStringW(library, 100, name, 32), 0);
  EXPECT_STREQ(name, L"TvxShell");
  // Bitmaps 203 and 211 are the menu bitmap ids that ShellMenuTest checks in the command table.
  for (int bitmap : {203, 211}) EXPECT_NE(FindResourceW(library, MAKEINTRESOURCEW(bitmap), RT_BITMAP), nullptr);
  for (int dialog : {205, 206}) EXPECT_NE(FindResourceW(library, MAKEINTRESOURCEW(dialog), RT_DIALOG), nullptr);
  // The pages' tab icons (212 is the tag window's small icon too) hold images for 96, 144 and 192 dpi.
  for (int icon : {212, 213}) {
    HRSRC found = FindResourceW(library, MAKEINTRESOURCEW(icon), RT_GROUP_ICON);
    ASSERT_NE(found, nullptr) << icon;
    // The group's directory: three 16-bit fields, then one 14-byte entry per image, its width first.
    const BYTE* directory = static_cast<const BYTE*>(LockResource(LoadResource(library, found)));
    ASSERT_NE(directory, nullptr);
    // The image count is the third 16-bit field, little-endian at bytes 4 and 5; entry i starts at
    // byte 6 + 14 × i, so the second entry's width is at byte 20.
    const int count = directory[4] | directory[5] << 8;
    std::set<int> widths;
    // A width byte of 0 stands for 256 pixels.
    for (int i = 0; i < count; ++i) widths.insert(directory[6 + 14 * i] ? directory[6 + 14 * i] : 256);
    for (int width : {16, 24, 32}) EXPECT_EQ(widths.count(width), 1u) << "icon " << icon << " at " << width;
  }
  EXPECT_NE(FindResourceW(library, MAKEINTRESOURCEW(101), L"REGISTRY"), nullptr);
  EXPECT_NE(FindResourceW(library, MAKEINTRESOURCEW(1), L"TYPELIB"), nullptr);
  FreeLibrary(library);
}

}  // namespace
