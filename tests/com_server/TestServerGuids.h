// Identifiers of the test COM server; TestServer.idl and TestServer.rgs carry
// the same values.
#pragma once
#include <windows.h>
#include <oaidl.h>

// TVTESTCOMLib 1.10 {B8CF007C-DA7B-4DD1-B221-EA7B01E2CA66}
constexpr GUID kLibidTvTestCom = {0xB8CF007C, 0xDA7B, 0x4DD1, {0xB2, 0x21, 0xEA, 0x7B, 0x01, 0xE2, 0xCA, 0x66}};
constexpr WORD kTestLibMajor = 1;
constexpr WORD kTestLibMinor = 10;
// ITvTestCounter {03D31C1E-0358-4EC7-BE00-51F0A19D0791}
constexpr IID kIidITvTestCounter = {0x03D31C1E, 0x0358, 0x4EC7, {0xBE, 0x00, 0x51, 0xF0, 0xA1, 0x9D, 0x07, 0x91}};
// TvTestCounter {D867A19B-1964-4505-B744-1E000C61E04F}: may be aggregated.
constexpr CLSID kClsidTvTestCounter = {0xD867A19B, 0x1964, 0x4505, {0xB7, 0x44, 0x1E, 0x00, 0x0C, 0x61, 0xE0, 0x4F}};
// TvTestPlain {ED53F8CD-5140-4B50-9257-782FE6662EE3}: refuses aggregation, serves IPersist.
constexpr CLSID kClsidTvTestPlain = {0xED53F8CD, 0x5140, 0x4B50, {0x92, 0x57, 0x78, 0x2F, 0xE6, 0x66, 0x2E, 0xE3}};
constexpr UINT kTestRegistryScriptId = 101;

// The counter's dual interface, as the type library describes it.
struct ITvTestCounter : public IDispatch {
  virtual HRESULT STDMETHODCALLTYPE Add(LONG amount, LONG* total) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Total(LONG* total) = 0;
};

// Test-only exports: the server's own counts.
typedef LONG(WINAPI* TvTestCountFn)();
