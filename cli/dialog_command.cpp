#include "cli/dialog_command.h"

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/message.h"
#include "cli/text.h"
#include "cli/zone_command.h"
#include "dialog/starting_size.h"
#include "host/vel_host.h"
#include "platform/core/module.h"
#include "platform/core/module_path.h"
#include "platform/core/process.h"
#include "platform/ui/real_backend.h"
#include "querytol/querytol.h"

namespace cli {

const char* const kDialogHelp =
    R"(Usage: querytol dialog [DESIGNATION] [SIZE] [--type 0..3] [--standard NAME]
                       [--lang zh_CN|en] [--screenshot FILE.png] [--json]
       querytol dialog --tool [--standard NAME] [--lang zh_CN|en] [--screenshot FILE.png]

Opens the tolerance query dialog in a window, as a CAD host does: pick a zone
or a fit on the chart of a tab, read its designation and its two values, and
accept with OK (or a double click on the chart).

  DESIGNATION   the designation to start with (h7, H8, js6, H7/g6); without
                one the dialog starts on the tab of --type with its default
  SIZE          nominal size in mm (default 30; a lone number is the SIZE);
                the dialog takes up to 10000 mm and does not let it be
                changed (see --tool)
  --type        the tab to start on: 0 shaft zones, 1 hole zones,
                2 shaft-basis fits, 3 hole-basis fits (default 0)
  --standard    drafting standard whose tables are used (default: ISO)
  --lang        language of the dialog, zh_CN (the default) or en; the host's
                setting VEL_HOST_LANG is used when it is not given
  --screenshot  show the dialog after its start-up, write it into FILE.png and
                exit without waiting for input (without a display, set
                QT_QPA_PLATFORM=offscreen; this option does when it is unset)
  --json        on OK print the answer as querytol DESIGNATION SIZE --json does
  --tool        the look-up tool instead: the size can be edited, nothing is
                printed

On OK the accepted designation and its two values are printed as
querytol DESIGNATION SIZE prints them (a zone its deviations, a fit its
clearances); on Cancel nothing is printed.

Exit status: 0 OK (or the screenshot was written, or the tool was closed),
1 Cancel (or no screenshot could be written), 2 bad command line or no
window can be opened (no language module for the language, no Qt back-end,
or no display).

Examples:
  querytol dialog H7/g6 30
  querytol dialog 50 --type 3 --json
  QT_QPA_PLATFORM=offscreen querytol dialog --type 1 --lang en --screenshot holes.png
)";

namespace {

constexpr const char* kLanguageVariable = "VEL_HOST_LANG";  // the host's setting

struct DialogArguments {
  std::vector<std::string> positional;
  std::string standard;
  std::string language;
  std::string screenshot;
  std::optional<int> type;
  bool json = false;
  bool tool = false;
  bool help = false;
  std::string error;
};

DialogArguments Parse(int argc, char** argv) {
  DialogArguments args;
  auto value = [&](int& i, const std::string& option) -> std::optional<std::string> {
    if (i + 1 >= argc) {
      args.error = option + " needs a value";
      return std::nullopt;
    }
    return std::string(argv[++i]);
  };
  for (int i = 2; i < argc && args.error.empty(); ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      args.help = true;
    } else if (arg == "--json") {
      args.json = true;
    } else if (arg == "--tool") {
      args.tool = true;
    } else if (arg == "--standard") {
      if (auto v = value(i, arg)) args.standard = *v;
    } else if (arg == "--lang") {
      if (auto v = value(i, arg)) args.language = *v;
    } else if (arg == "--screenshot") {
      if (auto v = value(i, arg)) {
        args.screenshot = *v;
        if (v->empty()) args.error = "--screenshot needs a file name";
      }
    } else if (arg == "--type") {
      if (auto v = value(i, arg)) {
        if (v->size() == 1 && (*v)[0] >= '0' && (*v)[0] <= '3') {
          args.type = (*v)[0] - '0';
        } else {
          args.error = "--type takes 0, 1, 2 or 3, not '" + *v + "'";
        }
      }
    } else if (arg.rfind("--", 0) == 0) {
      args.error = "unknown option " + arg;
    } else {
      args.positional.push_back(arg);
    }
  }
  if (!args.error.empty()) return args;
  if (!args.language.empty() && args.language != "zh_CN" && args.language != "en") {
    args.error = "--lang takes zh_CN or en, not '" + args.language + "'";
  } else if (args.tool && (!args.positional.empty() || args.type || args.json)) {
    args.error =
        "--tool opens the look-up tool, which takes no DESIGNATION, SIZE, --type or --json";
  } else if (args.positional.size() > 2) {
    args.error = "expected at most DESIGNATION and SIZE";
  }
  return args;
}

int UsageError(const std::string& message) {
  std::cerr << "querytol: " << Printable(message) << "\n\n" << kDialogHelp;
  return 2;
}

// The language module is loaded when libquerytol is loaded: its application
// object runs InitInstance from a static initialiser, which asks the host for
// the module of the host's language. This program links libquerytol, so that
// has happened before main() runs, and setting the host's language now would
// change nothing. So --lang sets the host's setting (its environment variable)
// and runs this program again, in place of this process: the new run loads the
// library, and with it the language module, under that setting. The variable
// already holding the language is what ends the round.
bool LanguageInForce(const std::string& language) {
  const char* current = std::getenv(kLanguageVariable);
  return current != nullptr && language == current;
}

// The library's application object asked the host for the language module
// when the library was loaded; without one the dialog has no template and the
// entry point answers 0, as for Cancel. Empty when the module is loaded.
std::string LanguageProblem() {
  const CString language = velhost::Language();
  const std::string name = querytol::Utf8FromWide(language.str());
  const CString path = velhost::LanguageModulePath(language);
  if (path.IsEmpty()) {
    return "the language '" + name + "' (" + kLanguageVariable +
           ") is not a language name: letters and _ only";
  }
  const std::string file = querytol::Utf8FromWide(path.str());
  if (platform::FindLoadedModule(file.c_str()) != nullptr) return {};
  return "no language module for '" + name + "': " + file +
         " cannot be loaded (the languages are zh_CN and en; --lang chooses one)";
}

// The window back-end lies beside libquerytol, where the window layer looks
// for it; loading it here as well tells whether a window can be opened at all,
// which the entry point's answer (0 for Cancel and for no window alike) does
// not.
struct Backend {
  HMODULE library = nullptr;
  std::string problem;
};

Backend LoadBackend() {
  Backend backend;
  const std::string directory = platform::LoadedModuleDirectory(QUERYTOL_LIBRARY_SONAME);
  if (directory.empty()) {
    backend.problem = "cannot tell where libquerytol lies, so its window back-end cannot be found";
    return backend;
  }
  const std::string path = directory + "/" + ui::kRealBackendLibrary;
  backend.library = platform::LoadLibrary(path.c_str());  // kept loaded: the library uses it
  if (backend.library == nullptr) {
    backend.problem = std::string("no window back-end: ") + path + " cannot be loaded (" +
                      ui::kRealBackendMissingHint + ")";
    return backend;
  }
  const auto create = reinterpret_cast<ui::RealBackendFactory>(
      platform::GetProcAddress(backend.library, ui::kRealBackendFactory));
  if (create == nullptr) {
    backend.problem = path + " is not a window back-end of this version";
  } else if (create() == nullptr) {
    backend.problem =
        "no display to open a window on (set DISPLAY or WAYLAND_DISPLAY, or "
        "QT_QPA_PLATFORM=offscreen with --screenshot)";
  }
  return backend;
}

}  // namespace

int RunDialogCommand(int argc, char** argv) {
  const DialogArguments args = Parse(argc, argv);
  if (args.help) {
    std::cout << kDialogHelp;
    return 0;
  }
  if (!args.error.empty()) return UsageError(args.error);

  // A designation never is a plain number, so a lone number is the size.
  std::vector<std::string> words = args.positional;
  if (words.size() == 1 && ParseNumber(words[0])) words.insert(words.begin(), "");
  const std::string designation = !words.empty() ? words[0] : "";
  const std::string size_text = words.size() == 2 ? words[1] : "30";
  const std::optional<double> size = ParseNumber(size_text);
  if (!size) {
    PrintMessage("the size '" + size_text + "' is not a number (mm, e.g. 30 or 12.5)");
    return 2;
  }

  if (!args.language.empty() && !LanguageInForce(args.language)) {
    if (!platform::SetEnvironmentVariable(kLanguageVariable, args.language.c_str())) {
      std::cerr << "querytol: cannot set " << kLanguageVariable << " for --lang\n";
      return 2;
    }
    platform::RunThisProgramAgain(argv);
    std::cerr << "querytol: cannot run querytol again for --lang " << args.language << '\n';
    return 2;
  }

  // A screenshot needs no display: Qt's offscreen platform renders it.
  const char* platform_name = std::getenv("QT_QPA_PLATFORM");
  if (!args.screenshot.empty() && (platform_name == nullptr || *platform_name == '\0')) {
    platform::SetEnvironmentVariable("QT_QPA_PLATFORM", "offscreen");
  }

  if (const std::string problem = LanguageProblem(); !problem.empty()) {
    PrintMessage("cannot open the dialog: " + problem);  // the host's setting, shown safely
    return 2;
  }
  const Backend backend = LoadBackend();
  if (!backend.problem.empty()) {
    std::cerr << "querytol: cannot open the dialog: " << backend.problem << '\n';
    return 2;
  }
  int screenshots_before = 0;
  ui::RealBackendScreenshotsWritten screenshots_written = nullptr;
  if (!args.screenshot.empty()) {
    const auto set_screenshot = reinterpret_cast<ui::RealBackendSetScreenshot>(
        platform::GetProcAddress(backend.library, ui::kRealBackendSetScreenshot));
    screenshots_written = reinterpret_cast<ui::RealBackendScreenshotsWritten>(
        platform::GetProcAddress(backend.library, ui::kRealBackendScreenshotsWritten));
    if (set_screenshot == nullptr || screenshots_written == nullptr) {
      std::cerr << "querytol: this window back-end cannot take screenshots\n";
      return 2;
    }
    set_screenshot(args.screenshot.c_str());
    screenshots_before = screenshots_written();
  }

  const CString standard = querytol::CStringFromUtf8(args.standard);
  int accepted = 0;
  CString code = querytol::CStringFromUtf8(designation);
  double upper = 0.0;
  double lower = 0.0;
  if (args.tool) {
    VelDimTolQueryDlg(standard);
  } else {
    double given_size = *size;
    accepted = VelDimTolQueryDlg(code, given_size, upper, lower, standard,
                                 static_cast<TolQuery::TOLTYPE>(args.type.value_or(0)), nullptr);
  }

  if (!args.screenshot.empty()) {
    if (screenshots_written() > screenshots_before) return 0;
    PrintMessage("no screenshot was written to " + args.screenshot +
                 " (the dialog could not be shown, or the file cannot be written)");
    return 1;
  }
  if (args.tool) return 0;
  if (accepted != 1) return 1;  // Cancel: nothing to print
  const double shown_size = dialog_start::StartingSize(*size);
  const std::string shown_size_text = shown_size == *size ? size_text : MachineNumber(shown_size);
  ZoneOptions options;
  options.standard = args.standard;
  options.json = args.json;
  return PrintAcceptedDesignation(querytol::Utf8FromWide(code.str()), shown_size, shown_size_text,
                                  upper, lower, options);
}

}  // namespace cli
