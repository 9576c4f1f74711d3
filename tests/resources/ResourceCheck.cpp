// Reads back, the way Windows reads them, the manifest and the version
// resource of every executable of the build: the list the build writes
// (one "PATH<TAB>DESCRIPTION" line each) and the product's version and
// publisher are its arguments. The manifest is made into an activation
// context, whose settings, run level, supported systems and common
// controls are asked for; the version resource is read as Explorer does.
// Prints one line per executable and its faults; exit status 1 on any.
//   fernwink_resource_check LIST VERSION PUBLISHER
#include <windows.h>
#include <winver.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cwctype>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

std::wstring wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring text(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), n);
  return text;
}

std::string utf8(const std::wstring& text) {
  if (text.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), n, nullptr, nullptr);
  return bytes;
}

struct Faults {
  std::vector<std::string> found;
  void expect(bool ok, const std::string& what) {
    if (!ok) found.push_back(what);
  }
  void expectEqual(const std::wstring& got, const std::wstring& wanted, const std::string& what) {
    expect(got == wanted, what + " is \"" + utf8(got) + "\", not \"" + utf8(wanted) + "\"");
  }
};

// The activation context of the executable's manifest (resource 1), as
// the loader makes it at the program's start.
class ManifestContext {
 public:
  explicit ManifestContext(const std::wstring& path) {
    ACTCTXW context{};
    context.cbSize = sizeof context;
    context.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    context.lpSource = path.c_str();
    context.lpResourceName = MAKEINTRESOURCEW(1);
    handle_ = CreateActCtxW(&context);
  }
  ~ManifestContext() {
    if (valid()) ReleaseActCtx(handle_);
  }
  ManifestContext(const ManifestContext&) = delete;
  ManifestContext& operator=(const ManifestContext&) = delete;
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE handle() const { return handle_; }

  std::wstring setting(const wchar_t* space, const wchar_t* name) const {
    wchar_t value[256] = {};
    SIZE_T written = 0;
    if (!QueryActCtxSettingsW(0, handle_, space, name, value, 256, &written)) return L"(none)";
    return value;
  }

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

constexpr const wchar_t* kSettings2005 = L"http://schemas.microsoft.com/SMI/2005/WindowsSettings";
constexpr const wchar_t* kSettings2016 = L"http://schemas.microsoft.com/SMI/2016/WindowsSettings";

// Windows 10/11, 8.1, 8, 7.
const GUID kSupportedOs[] = {
    {0x8e0f7a12, 0xbfb3, 0x4fe8, {0xb9, 0xa5, 0x48, 0xfd, 0x50, 0xa1, 0x5a, 0x9a}},
    {0x1f676c76, 0x80e1, 0x4239, {0x95, 0xbb, 0x83, 0xd0, 0xf6, 0xd0, 0xda, 0x78}},
    {0x4a2f28e3, 0x53b9, 0x4441, {0xba, 0x9c, 0xd6, 0x9d, 0x4a, 0x4a, 0x6e, 0x38}},
    {0x35138b9a, 0x5d96, 0x4fbd, {0x8e, 0x2d, 0xa2, 0x44, 0x02, 0x25, 0xf9, 0x3a}},
};

void checkRunLevel(const ManifestContext& context, Faults& faults) {
  ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION level{};
  SIZE_T written = 0;
  const BOOL ok = QueryActCtxW(0, context.handle(), nullptr, RunlevelInformationInActivationContext, &level,
                               sizeof level, &written);
  faults.expect(ok && level.RunLevel == ACTCTX_RUN_LEVEL_AS_INVOKER && level.UiAccess == 0,
                "run level " + std::to_string(ok ? static_cast<int>(level.RunLevel) : -1) + ", not asInvoker");
}

// Windows 10 1903 and later (and wine) add the highest version tested to
// each entry; earlier ones have the id and the kind alone.
struct CompatibilityEntry {
  GUID id;
  ACTCTX_COMPATIBILITY_ELEMENT_TYPE type;
  ULONGLONG maxVersionTested;
};

std::vector<std::pair<GUID, ACTCTX_COMPATIBILITY_ELEMENT_TYPE>> compatibility(const unsigned char* buffer,
                                                                              SIZE_T written) {
  std::vector<std::pair<GUID, ACTCTX_COMPATIBILITY_ELEMENT_TYPE>> entries;
  const DWORD count = *reinterpret_cast<const DWORD*>(buffer);
  if (written == offsetof(ACTIVATION_CONTEXT_COMPATIBILITY_INFORMATION, Elements) + count * sizeof(COMPATIBILITY_CONTEXT_ELEMENT)) {
    const auto& info = *reinterpret_cast<const ACTIVATION_CONTEXT_COMPATIBILITY_INFORMATION*>(buffer);
    for (DWORD i = 0; i < count; ++i) entries.emplace_back(info.Elements[i].Id, info.Elements[i].Type);
  } else {
    const auto* entry = reinterpret_cast<const CompatibilityEntry*>(buffer + alignof(CompatibilityEntry));
    for (DWORD i = 0; i < count && alignof(CompatibilityEntry) + (i + 1) * sizeof *entry <= written; ++i)
      entries.emplace_back(entry[i].id, entry[i].type);
  }
  return entries;
}

void checkSupportedSystems(const ManifestContext& context, Faults& faults) {
  alignas(8) unsigned char buffer[1024] = {};
  SIZE_T written = 0;
  if (!QueryActCtxW(0, context.handle(), nullptr, CompatibilityInformationInActivationContext, buffer, sizeof buffer,
                    &written)) {
    faults.expect(false, "no compatibility information");
    return;
  }
  const auto entries = compatibility(buffer, written);
  for (const GUID& wanted : kSupportedOs) {
    bool found = false;
    for (const auto& [id, type] : entries) found |= type == ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS && IsEqualGUID(id, wanted);
    wchar_t name[64] = {};
    StringFromGUID2(wanted, name, 64);
    faults.expect(found, "supportedOS " + utf8(name) + " missing");
  }
  faults.expect(entries.size() == std::size(kSupportedOs),
                std::to_string(entries.size()) + " compatibility entries, not " + std::to_string(std::size(kSupportedOs)));
}

// The assemblies the context binds: the program's own and what it
// depends on, each by its identity ("NAME,...,version=\"6.0...\"").
std::vector<std::wstring> boundAssemblies(const ManifestContext& context) {
  std::vector<std::wstring> found;
  // The paths it names follow the structure in the buffer.
  alignas(8) unsigned char details[4096] = {};
  SIZE_T written = 0;
  if (!QueryActCtxW(0, context.handle(), nullptr, ActivationContextDetailedInformation, details, sizeof details,
                    &written))
    return found;
  const auto& whole = *reinterpret_cast<const ACTIVATION_CONTEXT_DETAILED_INFORMATION*>(details);
  for (DWORD index = 1; index <= whole.ulAssemblyCount; ++index) {
    alignas(8) unsigned char buffer[4096] = {};
    if (!QueryActCtxW(0, context.handle(), &index, AssemblyDetailedInformationInActivationContext, buffer,
                      sizeof buffer, &written))
      continue;
    const auto& assembly = *reinterpret_cast<const ACTIVATION_CONTEXT_ASSEMBLY_DETAILED_INFORMATION*>(buffer);
    if (assembly.lpAssemblyEncodedAssemblyIdentity) found.emplace_back(assembly.lpAssemblyEncodedAssemblyIdentity);
  }
  return found;
}

// The common controls the program gets: version 6, bound by the context,
// which the loader then takes comctl32.dll from.
void checkCommonControls(const ManifestContext& context, const std::wstring& version4, Faults& faults) {
  bool bound = false;
  const std::vector<std::wstring> assemblies = boundAssemblies(context);
  for (const std::wstring& identity : assemblies)
    bound |= identity.rfind(L"Microsoft.Windows.Common-Controls,", 0) == 0 && identity.find(L"version=\"6.") != std::wstring::npos;
  faults.expect(bound, "common controls 6 not bound");
  // The program's own identity names the product's version in four parts.
  faults.expect(!assemblies.empty() && assemblies.front().find(L"version=\"" + version4 + L"\"") != std::wstring::npos,
                "the manifest's own identity is " + (assemblies.empty() ? std::string("missing") : utf8(assemblies.front())));
  ULONG_PTR cookie = 0;
  if (!ActivateActCtx(context.handle(), &cookie)) {
    faults.expect(false, "the manifest's context does not activate");
    return;
  }
  HMODULE controls = LoadLibraryW(L"comctl32.dll");
  wchar_t path[MAX_PATH] = {};
  if (controls) GetModuleFileNameW(controls, path, MAX_PATH);
  std::wstring lower = path;
  for (wchar_t& c : lower) c = static_cast<wchar_t>(towlower(c));
  faults.expect(lower.find(L"common-controls") != std::wstring::npos && lower.find(L"_6.0.") != std::wstring::npos,
                "comctl32.dll loaded from " + utf8(path) + ", not from the common controls 6");
  if (controls) FreeLibrary(controls);
  DeactivateActCtx(0, cookie);
}

void checkManifest(const std::wstring& path, const std::wstring& version4, Faults& faults) {
  HMODULE file = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  const bool present = file && FindResourceW(file, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  if (file) FreeLibrary(file);
  if (!present) {
    faults.expect(false, "no manifest (resource 1 of type 24)");
    return;
  }
  const ManifestContext context(path);
  if (!context.valid()) {
    faults.expect(false, "the manifest makes no activation context (error " + std::to_string(GetLastError()) + ")");
    return;
  }
  faults.expectEqual(context.setting(kSettings2016, L"dpiAwareness"), L"PerMonitorV2, PerMonitor", "dpiAwareness");
  faults.expectEqual(context.setting(kSettings2005, L"dpiAware"), L"true/pm", "dpiAware");
  checkRunLevel(context, faults);
  checkSupportedSystems(context, faults);
  checkCommonControls(context, version4, faults);
}

std::wstring versionString(const std::vector<BYTE>& info, const wchar_t* name) {
  void* value = nullptr;
  UINT length = 0;
  const std::wstring key = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
  if (!VerQueryValueW(info.data(), key.c_str(), &value, &length) || !value) return L"(none)";
  return static_cast<const wchar_t*>(value);
}

struct Expected {
  std::wstring version;  // "2.1"
  std::wstring publisher;
};

// "2.1" as "2.1.0.0".
std::wstring fourParts(std::wstring version) {
  for (auto dots = std::count(version.begin(), version.end(), L'.'); dots < 3; ++dots) version += L".0";
  return version;
}

std::wstring fileName(const std::wstring& path) { return path.substr(path.find_last_of(L"/\\") + 1); }

// "2.1" as the fixed part's numbers: 2, 1, 0, 0.
void checkFixedVersion(const std::vector<BYTE>& info, const std::wstring& version, Faults& faults) {
  WORD wanted[4] = {};
  std::wistringstream parts(version);
  for (WORD& part : wanted) {
    std::wstring number;
    if (std::getline(parts, number, L'.')) part = static_cast<WORD>(std::stoi(number));
  }
  void* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(info.data(), L"\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO)) {
    faults.expect(false, "no fixed version information");
    return;
  }
  const auto& fixed = *static_cast<const VS_FIXEDFILEINFO*>(value);
  const DWORD ms = MAKELONG(wanted[1], wanted[0]);
  const DWORD ls = MAKELONG(wanted[3], wanted[2]);
  faults.expect(fixed.dwSignature == VS_FFI_SIGNATURE, "the fixed version information has no signature");
  faults.expect(fixed.dwFileVersionMS == ms && fixed.dwFileVersionLS == ls, "file version numbers wrong");
  faults.expect(fixed.dwProductVersionMS == ms && fixed.dwProductVersionLS == ls, "product version numbers wrong");
  faults.expect(fixed.dwFileType == VFT_APP, "not marked as an application");
}

void checkVersion(const std::wstring& path, const std::wstring& description, const Expected& expected,
                  Faults& faults) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
  std::vector<BYTE> info(size);
  if (size == 0 || !GetFileVersionInfoW(path.c_str(), 0, size, info.data())) {
    faults.expect(false, "no version resource");
    return;
  }
  checkFixedVersion(info, expected.version, faults);
  faults.expectEqual(versionString(info, L"ProductName"), L"Fernwink", "ProductName");
  faults.expectEqual(versionString(info, L"ProductVersion"), expected.version, "ProductVersion");
  faults.expectEqual(versionString(info, L"FileVersion"), expected.version, "FileVersion");
  faults.expectEqual(versionString(info, L"CompanyName"), expected.publisher, "CompanyName");
  faults.expectEqual(versionString(info, L"FileDescription"), description, "FileDescription");
  faults.expectEqual(versionString(info, L"OriginalFilename"), fileName(path), "OriginalFilename");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: fernwink_resource_check LIST VERSION PUBLISHER\n");
    return 2;
  }
  std::ifstream list(argv[1], std::ios::binary);
  if (!list) {
    std::fprintf(stderr, "cannot read %s\n", utf8(argv[1]).c_str());
    return 2;
  }
  const Expected expected{argv[2], argv[3]};
  int checked = 0;
  int failed = 0;
  std::string line;
  while (std::getline(list, line)) {
    const auto tab = line.find('\t');
    if (tab == std::string::npos) continue;
    const std::wstring path = wide(line.substr(0, tab));
    Faults faults;
    checkManifest(path, fourParts(expected.version), faults);
    checkVersion(path, wide(line.substr(tab + 1)), expected, faults);
    ++checked;
    std::printf("%s: %s\n", utf8(path).c_str(), faults.found.empty() ? "manifest and version resource right" : "FAILED");
    for (const std::string& fault : faults.found) std::printf("  %s\n", fault.c_str());
    if (!faults.found.empty()) ++failed;
  }
  std::printf("%d executables checked, %d with faults\n", checked, failed);
  return checked > 0 && failed == 0 ? 0 : 1;
}
