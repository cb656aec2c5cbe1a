#pragma once
// Texts of the compaction window.

namespace utilita::compaction {

inline constexpr const char* kWindowCaption = "Recupera e Compatta files di archivio";

inline constexpr const char* kFinished = "Procedura terminata !";
inline constexpr const char* kFinishedTitle = "Conferma";

// The report of a step that failed: what stopped, the error, where the data is.
inline constexpr const char* kStopped = "Procedura interrotta !";
inline constexpr const char* kFailedStep = "Passo non riuscito: ";
inline constexpr const char* kErrorNumber = "Errore nr. ";
inline constexpr const char* kDatabasesUntouched = "Gli archivi non sono stati modificati.";
inline constexpr const char* kAreIn = " sono in ";
// What is in the way of a run at a copy's name, named between kTheFile and
// one of these.
inline constexpr const char* kTheFile = "Il file ";
inline constexpr const char* kLeftCopyMustGo =
    ", rimasto da una compattazione non conclusa, va spostato in un'altra cartella o eliminato prima di ripetere "
    "la compattazione.";
inline constexpr const char* kIsALink =
    " è un collegamento, non una copia rimasta da una compattazione: va rimosso prima di ripetere la compattazione.";
inline constexpr const char* kIsNotAFile =
    " non è un file, né una copia rimasta da una compattazione: va rimosso prima di ripetere la compattazione.";
inline constexpr const char* kOwnedBy = " è dell'utente ";
inline constexpr const char* kNotALeftover =
    ", non una copia rimasta da una compattazione: va spostato in un'altra cartella o eliminato prima di ripetere "
    "la compattazione.";

// Where the data is once a run stopped after a database took its copy's place.
inline constexpr const char* kIsCompacted = " è stato compattato";
inline constexpr const char* kFormerIn = " (il precedente è in ";
inline constexpr const char* kDataOfLower = "i dati di ";
inline constexpr const char* kBothCompacted = "Gli archivi sono stati compattati; ";
inline constexpr const char* kFormerOnesIn = "i precedenti sono in ";
inline constexpr const char* kFormerOf = "il precedente di ";
inline constexpr const char* kIsIn = " è in ";

// A database compacted in place whose owner or group could not be kept.
inline constexpr const char* kNoLongerOfUser = " non è più dell'utente ";
inline constexpr const char* kButOfUser = " ma dell'utente ";
inline constexpr const char* kNoLongerOfGroup = " non è più del gruppo ";
inline constexpr const char* kButOfGroup = " ma del gruppo ";
inline constexpr const char* kWithoutGroupRights =
    " (senza i permessi del gruppo): chi ha compattato non fa parte del gruppo ";

} // namespace utilita::compaction
