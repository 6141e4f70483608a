// The body of the UI-script parser: a script as SWEEP_UI_SCRIPT names it.
#include <string>

#include "fuzz/fuzz_target.h"
#include "platform/widgets/script.h"

namespace fuzz {

void UiScript(std::string_view input) {
  try {
    platform::widgets::Script script = platform::widgets::Script::parse(std::string(input));
    // The driver's walk: settings lines set the wait that window lines use.
    while (!script.used_up()) {
      script.take_settings();
      if (!script.used_up()) script.advance();
    }
  } catch (const platform::widgets::ScriptError&) {
    // a line that cannot be understood is refused, naming it
  }
}

}  // namespace fuzz
