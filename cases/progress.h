#pragma once
#include <QtGlobal>
#include <functional>

namespace varnel::cases {
// Told how much of a long work is done, of how much: the total stays as first told, and `done`
// grows up to it. False stops the work, which then leaves everything as it was before it began.
using Progress = std::function<bool(qint64 done, qint64 total)>;
}  // namespace varnel::cases
