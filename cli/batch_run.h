// The loop every batch command runs: each row of the input answered and
// written, the answers flushed before the input may wait, and the exit status.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "cli/batch_input.h"
#include "cli/batch_output.h"

namespace cli {

// Calls `answer` with every row of `input` (see BatchInput::ForEachRow);
// `answer` writes the row's answer to `output` and tells whether it
// succeeded. Returns the batch's exit status: 0 when every row succeeded, 1
// when any failed, 2 (the reason printed) when the input stopped on an error.
int AnswerRows(BatchInput& input, std::string_view header_word, BatchOutput& output,
               const std::function<bool(std::string_view text, std::int64_t line)>& answer);

}  // namespace cli
