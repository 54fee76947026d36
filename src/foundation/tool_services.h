// What most tool programs share: the help action, the folder dialog and the type name of a file.
#pragma once

#include <string>
#include <string_view>

#include "platform/win.h"

namespace foundation {

// The topic page of each program in "help.chm".
namespace help_page {
inline constexpr std::wstring_view kIntegrator = L"introduction", kCorvand = L"Registry_Cleaner",
                                   kUndelete = L"File_Undelete", kStartup = L"Startup_Manager", kWispen = L"Wispen",
                                   kUninstaller = L"Uninstall_Manager", kDromil = L"Process_Manager",
                                   kScarrow = L"disk_cleaner", kFenlow = L"Fenlow", kOrvane = L"Orvane",
                                   kGeminor = L"duplicate_files_finder", kHollin = L"empty_folders_finder",
                                   kPathwell = L"Pathwell", kGuardel = L"Welcome_topic", kSlivary = L"Slivary",
                                   kVaultra = L"Vaultra", kCompacta = L"Registry_Defrag", kLumora = L"Memory_Optimizer";
}  // namespace help_page

// Opens the page of "help.chm" beside the program, owned by `owner`. What HTML Help makes of a missing file is
// left to it; false only when HTML Help itself is not there.
bool ShowHelp(HWND owner, std::wstring_view page);

// Opens the product's home page, the "homeurl" of settings.ini (stored scrambled or plain), in the user's browser.
void OpenHomePage(HWND owner);

// The chosen folder, or empty when the user cancels.
std::wstring BrowseForFolder(HWND owner, std::wstring_view title, std::wstring_view initialFolder, bool newDialog);

// The shell's name for the type of a file by its extension alone, at most 80 characters; the file need not exist.
std::wstring GetFileTypeName(std::wstring_view name);

}  // namespace foundation
