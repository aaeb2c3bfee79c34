#pragma once

namespace varnel::app {
class CommandLine;

// What the program is started for, read from the command line before there is any application
// object, so that exactly one of the kind it needs is made.
enum class RunMode {
    Console,   // an answer on the console: --help, a mistake, a chart, a reading as text
    Painting,  // the same with a PDF to paint: faces and the PDF writer, offscreen
    Windows,   // the windows
};
RunMode run_mode(const CommandLine& command_line);

// Standard input, output and error each hold a descriptor, so a file the program opens never
// takes the place of a closed one (a report written into the password file). A closed one gets
// /dev/null the wrong way round: using it still fails as it would have.
void reserve_standard_streams();
}  // namespace varnel::app
