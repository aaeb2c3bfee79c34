#pragma once
#include <QList>
#include <QSet>
#include <QString>
#include <utility>

#include "app/request.h"

namespace varnel::app {
// `given`: the long names of the options on the command line, without their dashes.

// The first rule of the table that the options given break, as the one line that says so; empty
// when they all go together.
QString clash_line(const QSet<QString>& given);

// The options that choose a request, each with the one it chooses.
const QList<std::pair<QString, Action>>& request_options();

// The request the options choose: Windows when none of them chooses one. Only for options that
// go together, where at most one request is asked.
Action action_of(const QSet<QString>& given);
}  // namespace varnel::app
