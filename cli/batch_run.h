// The loop every batch command runs: each row of the input answered and
// written, the answers flushed before the input may wait, and the exit status.
#pragma once

#include <cstdint>
#include <string_view>

#include "cli/batch_input.h"
#include "cli/batch_output.h"
#include "cli/message.h"

namespace cli {

// Calls `answer(text, line)` with every row of `input` (see
// BatchInput::ForEachRow); `answer` writes the row's answer to `output` and
// returns whether it succeeded. Returns the batch's exit status: 0 when every
// row succeeded, 1 when any failed, 2 (the reason printed) when the input
// stopped on an error. A template, so that a row costs the one call
// ForEachRow makes and `answer` is inlined into it.
template <class Answer>
int AnswerRows(BatchInput& input, std::string_view header_word, BatchOutput& output,
               Answer&& answer) {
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
