#include "tools.h"

#include "texts.h"

namespace integrator {
namespace {

using enum ToolsPage;
// Fenlow and Toolrack have a button on more than one page; the texts are the program's.
constexpr Tool kTools[] = {
    {L"btnjunk", L"btnjunk", L"Scarrow.exe", kClean, 0},
    {L"btnregistry", L"btnregistry", L"Corvand.exe", kClean, 1},
    {L"btnshortcuts", L"btnshortcuts", L"Pathwell.exe", kClean, 2},
    {L"btnuninstall", L"btnuninstall", L"uninstaller.exe", kClean, 3},
    {L"btnFenlow", L"btnFenlow", L"Fenlow.exe", kClean, 4},
    {L"btndupe", L"btndupe", L"Geminor.exe", kClean, 5},
    {L"btnemptyfolder", L"btnemptyfolder", L"Hollin.exe", kClean, 6},
    {L"btnToolrack2", L"btnToolrack", L"Toolrack.exe", kClean, 7},
    {L"btnstartup", L"btnstartup", L"startup.exe", kSpeed, 8},
    {L"btnmemory", L"btnmemory", L"Lumora.exe", kSpeed, 9},
    {L"btnMenovia", L"btnMenovia", L"Menovia.exe", kSpeed, 10},
    {L"btnCompacta", L"btnCompacta", L"Compacta.exe", kSpeed, 11},
    {L"btnanalysis", L"btnanalysis", L"Orvane.exe", kSpeed, 12},
    {L"btnprocess", L"btnprocess", L"Dromil.exe", kSpeed, 13},
    {L"btnFenlow2", L"btnFenlow", L"Fenlow.exe", kSpeed, 4},
    {L"btnToolrack3", L"btnToolrack", L"Toolrack.exe", kSpeed, 7},
    {L"btnprivacy", L"btnprivacy", L"Wispen.exe", kSecurity, 14},
    {L"btndelete", L"btndelete", L"shredder.exe", kSecurity, 15},
    {L"btnUndelete", L"btnundelete", L"undelete.exe", kSecurity, 16},
    {L"btnEncrypt", L"btnencrypt", L"Vaultra.exe", kSecurity, 17},
    {L"btnSplit", L"btnsplit", L"Slivary.exe", kSecurity, 18},
    {L"btnspyware", L"btnspyware", L"Guardel.exe", kSecurity, 19},
    {L"btnToolrack4", L"btnToolrack", L"Toolrack.exe", kSecurity, 7},
};

}  // namespace

std::span<const Tool> Tools() { return kTools; }
foundation::TextId ToolName(const Tool& tool) { return {text::kToolTexts + 2 * tool.texts}; }
foundation::TextId ToolLine(const Tool& tool) { return {text::kToolTexts + 2 * tool.texts + 1}; }

std::wstring ToolProgram(std::wstring_view programFolder, const Tool& tool) {
  return std::wstring(programFolder) + std::wstring(tool.programFile);
}

}  // namespace integrator
