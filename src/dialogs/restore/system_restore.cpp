#include "dialogs/restore/system_restore.h"

#include <oleauto.h>
#include <wbemidl.h>

#include "platform/error.h"
#include "platform/handle.h"
#include "platform/system.h"

namespace dialogs {
namespace {

using platform::ComPtr;

// A BSTR that frees itself.
class Bstr {
 public:
  explicit Bstr(std::wstring_view text) : text_(::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}
  ~Bstr() { ::SysFreeString(text_); }
  Bstr(const Bstr&) = delete;
  operator BSTR() const { return text_; }

 private:
  BSTR text_;
};

class Variant {
 public:
  Variant() { ::VariantInit(&value_); }
  ~Variant() { ::VariantClear(&value_); }
  Variant(const Variant&) = delete;
  VARIANT* operator&() { return &value_; }
  const VARIANT& operator*() const { return value_; }

  std::wstring Text() const {
    return value_.vt == VT_BSTR && value_.bstrVal ? std::wstring(value_.bstrVal, ::SysStringLen(value_.bstrVal))
                                                  : std::wstring();
  }
  // WMI hands unsigned 32-bit properties over as VT_I4.
  std::optional<uint32_t> Number() const {
    VARIANT converted;
    ::VariantInit(&converted);
    if (FAILED(::VariantChangeType(&converted, const_cast<VARIANT*>(&value_), 0, VT_UI4))) return std::nullopt;
    return converted.ulVal;
  }

 private:
  VARIANT value_;
};

Status Checked(HRESULT result) { return SUCCEEDED(result) ? Status() : platform::FromHresult(result); }

class WmiRestore : public SystemRestore {
 public:
  Result<std::vector<RestorePoint>> Points() override {
    const platform::ComScope com;
    auto services = Connect();
    if (!services) return services.Error();
    ComPtr<IEnumWbemClassObject> instances;
    if (Status listed = Checked((*services)->CreateInstanceEnum(
            Bstr(kClass), WBEM_FLAG_FORWARD_ONLY | WBEM_FLAG_RETURN_IMMEDIATELY, nullptr, instances.Put()));
        !listed) {
      return listed;
    }
    std::vector<RestorePoint> points;
    for (;;) {
      ComPtr<IWbemClassObject> instance;
      ULONG returned = 0;
      const HRESULT next = instances->Next(WBEM_INFINITE, 1, instance.Put(), &returned);
      if (FAILED(next)) return Checked(next);
      if (returned == 0) break;
      RestorePoint point;
      Variant created, description, sequence;
      if (SUCCEEDED(instance->Get(L"CreationTime", 0, &created, nullptr, nullptr))) {
        point.created = ParseWmiDateTime(created.Text()).value_or(FILETIME{});
      }
      if (SUCCEEDED(instance->Get(L"Description", 0, &description, nullptr, nullptr))) {
        point.description = description.Text();
      }
      if (SUCCEEDED(instance->Get(L"SequenceNumber", 0, &sequence, nullptr, nullptr))) {
        point.sequence = sequence.Number().value_or(0);
      }
      points.push_back(std::move(point));
    }
    return points;
  }

  Result<uint32_t> CreatePoint(std::wstring_view description, uint32_t pointType, uint32_t eventType) override {
    return Call(L"CreateRestorePoint", [&](IWbemClassObject& in) {
      VARIANT text;
      text.vt = VT_BSTR;
      text.bstrVal = ::SysAllocStringLen(description.data(), static_cast<UINT>(description.size()));
      Status put = Checked(in.Put(L"Description", 0, &text, 0));
      ::VariantClear(&text);
      put.Merge(PutNumber(in, L"RestorePointType", pointType));
      put.Merge(PutNumber(in, L"EventType", eventType));
      return put;
    });
  }

  Result<uint32_t> Restore(uint32_t sequence) override {
    return Call(L"Restore", [&](IWbemClassObject& in) { return PutNumber(in, L"SequenceNumber", sequence); });
  }

 private:
  static constexpr std::wstring_view kClass = L"SystemRestore";

  Result<ComPtr<IWbemServices>> Connect() {
    ComPtr<IWbemLocator> locator;
    if (Status made = Checked(
            ::CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER, IID_IWbemLocator, locator.PutVoid()));
        !made) {
      return made;
    }
    ComPtr<IWbemServices> services;
    if (Status connected = Checked(locator->ConnectServer(Bstr(L"ROOT\\DEFAULT"), nullptr, nullptr, nullptr, 0, nullptr,
                                                          nullptr, services.Put()));
        !connected) {
      return connected;
    }
    // The calls act as this user, who must be allowed to make and use restore points.
    Ignore(Checked(::CoSetProxyBlanket(services.Get(), RPC_C_AUTHN_WINNT, RPC_C_AUTHZ_NONE, nullptr,
                                       RPC_C_AUTHN_LEVEL_CALL, RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE)));
    return services;
  }

  static Status PutNumber(IWbemClassObject& in, const wchar_t* name, uint32_t number) {
    VARIANT value;
    value.vt = VT_I4;
    value.lVal = static_cast<LONG>(number);
    return Checked(in.Put(name, 0, &value, 0));
  }

  // Calls a static method of the class with the parameters that `fill` puts in; its ReturnValue.
  template <class Fill>
  Result<uint32_t> Call(const wchar_t* method, Fill fill) {
    const platform::ComScope com;
    auto services = Connect();
    if (!services) return services.Error();
    ComPtr<IWbemClassObject> type, signature, in, out;
    if (Status got = Checked((*services)->GetObject(Bstr(kClass), 0, nullptr, type.Put(), nullptr)); !got) return got;
    if (Status got = Checked(type->GetMethod(method, 0, signature.Put(), nullptr)); !got) return got;
    if (!signature) return error::NotSupported;
    if (Status made = Checked(signature->SpawnInstance(0, in.Put())); !made) return made;
    if (Status filled = fill(*in.Get()); !filled) return filled;
    if (Status called =
            Checked((*services)->ExecMethod(Bstr(kClass), Bstr(method), 0, nullptr, in.Get(), out.Put(), nullptr));
        !called) {
      return called;
    }
    if (!out) return error::InvalidData;
    Variant answer;
    if (Status read = Checked(out->Get(L"ReturnValue", 0, &answer, nullptr, nullptr)); !read) return read;
    const auto number = answer.Number();
    if (!number) return error::InvalidData;
    return *number;
  }
};

class WindowsRestart : public Restarter {
 public:
  Status Restart() override {
    if (Status held = platform::SetProcessPrivilege(SE_SHUTDOWN_NAME, true); !held) return held;
    const Status restarted = ::ExitWindowsEx(EWX_REBOOT, 0) ? Status() : platform::LastError();
    Ignore(platform::SetProcessPrivilege(SE_SHUTDOWN_NAME, false));
    return restarted;
  }
};

std::optional<int> Digits(std::wstring_view text, size_t at, size_t count) {
  if (at + count > text.size()) return std::nullopt;
  int value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < L'0' || text[i] > L'9') return std::nullopt;
    value = value * 10 + (text[i] - L'0');
  }
  return value;
}

}  // namespace

std::unique_ptr<SystemRestore> WmiSystemRestore() { return std::make_unique<WmiRestore>(); }
std::unique_ptr<Restarter> WindowsRestarter() { return std::make_unique<WindowsRestart>(); }

std::optional<FILETIME> ParseWmiDateTime(std::wstring_view text) {
  const auto year = Digits(text, 0, 4), month = Digits(text, 4, 2), day = Digits(text, 6, 2), hour = Digits(text, 8, 2),
             minute = Digits(text, 10, 2), second = Digits(text, 12, 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  // WMI writes asterisks into the fields that it does not know; the microseconds and the offset may be such.
  const int micro = Digits(text, 15, 6).value_or(0);
  int offset = 0;
  if (text.size() >= 25 && (text[21] == L'+' || text[21] == L'-')) {
    offset = Digits(text, 22, 3).value_or(0) * (text[21] == L'-' ? -1 : 1);
  }
  const SYSTEMTIME local{
      static_cast<WORD>(*year),   static_cast<WORD>(*month),  0, static_cast<WORD>(*day), static_cast<WORD>(*hour),
      static_cast<WORD>(*minute), static_cast<WORD>(*second), 0};
  FILETIME time;
  if (!::SystemTimeToFileTime(&local, &time)) return std::nullopt;
  ULARGE_INTEGER ticks{{time.dwLowDateTime, time.dwHighDateTime}};
  ticks.QuadPart += static_cast<uint64_t>(micro) * 10;
  ticks.QuadPart -= static_cast<int64_t>(offset) * 60 * 10'000'000;
  return FILETIME{ticks.LowPart, ticks.HighPart};
}

}  // namespace dialogs
