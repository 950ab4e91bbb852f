#include "cli/batch_run.h"

#include "cli/message.h"

namespace cli {

int AnswerRows(BatchInput& input, std::string_view header_word, BatchOutput& output,
               const std::function<bool(std::string_view text, std::int64_t line)>& answer) {
  bool all_ok = true;
  const auto row = [&](std::string_view text, std::int64_t line) {
    all_ok = answer(text, line) && all_ok;
  };
  if (!input.ForEachRow(header_word, row, [&] { output.Flush(); })) {
    output.Flush();
    PrintMessage(input.error());
    return 2;
  }
  return all_ok ? 0 : 1;
}

}  // namespace cli
