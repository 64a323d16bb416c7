// What every program does before anything else.
#pragma once

namespace core {

// Prepares the process for the programs' writes. A write past a file size limit (ulimit -f) fails
// with EFBIG, which the write reports naming its file, instead of the system ending the process
// without a word (SIGXFSZ ignored; the programs it starts inherit that). The soft limit on open
// descriptors is raised towards the hard one, since a prepared write keeps its descriptor open
// until it is put in (core::EscrituraPreparada) and a catalogue archive prepares one per entry.
// The log is the program's (core::registroDePrograma): warnings on standard error, one plain line
// each.
void preparaPrograma() noexcept;

}  // namespace core
