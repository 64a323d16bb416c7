// The catalogue update commands: online (tables and pictures downloaded, then put in as one change)
// and from a password-protected archive. Both tell the user the outcome in one message box.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "catalog/carga.hpp"
#include "catalog/descarga.hpp"
#include "core/value.hpp"

namespace catalog {

// Both commands first take the documents folder's advisory lock (two updates of one folder run one
// after the other) and refuse a catalogue file the safe write would not replace (write-protected:
// the cause logged as "Exception", with the general message; nothing is asked for, staged or
// written, the placeholder version neither). They then finish the change an update killed earlier
// left committed (terminaCambioPendiente: one that cannot be finished fails the command, its cause
// logged as "Exception", with the general message; a record that is none an update wrote, or whose
// own files fail, is removed and fails the command once, its cause and the record logged and the
// record named in the message), and then remove what such an update left there: the staging
// catalogue files beside bbdd.dat ("bbdd.dat.nuevo-" and 12 letters or digits, with SQLite's
// "-journal", "-wal" or "-shm"), the archive's extraction folders (".norvane-archivo-" and 12), and
// in the maker's image folder the files a picture download or placement had not finished: a write's
// temporary file (core::esTemporalDeEscritura), a staged picture (a name, then ".nuevo-" and 12),
// and the name earlier versions gave a download (".descarga-"). The second names earlier versions
// gave replaced pictures (".anterior-") stay: one may be the only copy of a picture the catalogue
// names. Nothing else is touched and no link is followed. A new catalogue of either command is
// read with the add-on's loader (compruebaCatalogo, in the environment's language) before it
// replaces the live one, which it does only if the loader takes it.

// Downloads the tables into a staged catalogue file and every picture the new tables name, staged
// beside its place, and puts both in as one change, in six stages:
//   1. fetch: each table's answer fetched and read, up to two ahead of its staging (descargaTablas);
//   2. stage: each table loaded into the staged catalogue file;
//   3. swap prepared: once every table is staged, the checks the swap makes of the staged file
//      (SustitucionPreparada: each table's declaration, SQLite's check of the file);
//   4. loader: the add-on's loader reads the staged tables (compruebaCatalogo), beside 3 and 5;
//   5. pictures: each picture the staged tables name fetched, checked and staged
//      (actualizaImagenesFabricante);
//   6. commit: once the loader has taken the tables, the swap's checks have passed and every
//      picture is staged, the change (aplicaCambio): the staged files flushed, its record written,
//      the tables swapped into the live catalogue in one transaction checked for integrity, and the
//      pictures put in.
// The live bbdd.dat is written in stage 6 only, by the swap itself: it is locked for the swap's own
// work, never while a server is waited for, and other connections read it meanwhile.
//
// Threads. The thread that calls this (the windows' thread in the add-on) runs stages 2, 4 and 6;
// it alone shows dialogs and message boxes, writes the log, and makes or reads records (the
// loader's) and the add-on's state (addon::estado). Beside it, each owning what it works on until
// it ends: the fetch thread (1: its requests, and each answer until it is handed over), the swap's
// thread (3: a connection to the staged file alone, never to the live one) and the pictures' thread
// (5: its requests, each picture's decoding on a thread of its own, and the staged pictures,
// Colocacion; its dialog and log lines are handed to this thread, Relevo, and shown once the loader
// has taken the tables, as when they are fetched after it). A worker touches no record, not even to
// read one, nor the add-on's state or the live catalogue, and shows nothing itself. A failure stops
// what runs beside it at once: the loader refusing the tables stops the swap's checks and the
// pictures, the swap's checks refusing the staged file stop the pictures, and nothing of a stopped
// stage is shown, logged or kept.
//
// Any failure before the change's record (a table, a single picture, a place a picture cannot
// take, a picture in place that cannot be replaced) puts nothing in: the catalogue tables and the
// image folder stay as they were; a place that could not take its picture after the tables are in
// keeps the picture it held, the rest put in, and fails the update naming it. Shows one message: on a
// failure, that of a connection's problem where the connection failed (none, cut, a time-out),
// else the failure's cause named (CausaFallo::mensaje). The
// downloads share one time limit (entorno.plazoActualizacion): once it is over, or once any request
// has run out of time, no further request is sent.
// On any failure it also writes the version table as one placeholder row (ID 1, version 99999999,
// empty description, supplier `idProveedor`) so that the update is offered again; a failure of that
// rewrite is logged as "Exception" and leaves the version table as it was. Returns nothing on
// success and "error" on failure.
std::optional<std::string> OnCatalogupdate(const EntornoDescarga& entorno, const core::Value& idProveedor,
                                           bool flagReiniciarComplemento = true);

// Updates the catalogue from a zip archive protected with the archive password. An archive brings
// its catalogue, bbdd.dat at its first level, and the maker's files below the maker's folder
// ("Norvane/", where its pictures are kept), and nothing else. Before anything is written, its
// entries' names are checked (rechazarNombres): an entry anywhere else (the user's project beside
// the catalogue, say), one whose name leaves the documents folder ("..", an absolute or a drive's
// name: refused, never put in under what is left of it), one whose name holds a control character
// (as stored, whatever the archive's UTF-8 flag, or as read), a link, one on one of the catalogue's
// companion names (beside bbdd.dat, a name beginning with it: SQLite's "-journal", "-wal", "-shm",
// the change's record, the catalogue in another case; or the extraction folder's), one deeper below
// the maker's folder than kHonduraMaximaCambio folders, more than kMaximoCarpetasCambio folders
// there, two entries that put a file and a folder on one path or whose names differ only in their
// case or the forms of their letters (one place named twice): each refused, named. Then their number
// is capped (no more files besides the catalogue than one change puts in, kMaximoArchivosCambio),
// and their sizes (by the sizes the entries declare, each entry stopped at the size it declares,
// and by the bytes they give). Each picture is read as the format of its name (ComprobacionImagen)
// as it is extracted; bbdd.dat, extracted into a fresh folder, must hold the 23 catalogue tables and
// load with the add-on's loader. The maker's files are staged beside their places as they are
// extracted (Colocacion: a place that cannot take its file, a folder there or a file where a folder
// of its path should be, fails the update before anything is put in), each replacing the file
// there. Then one change (aplicaCambio) puts the tables in, their rows replacing those of the live
// catalogue in one transaction checked for integrity (the host's tables untouched), and the staged
// entries after them. Any failure before the change's record changes nothing, neither the catalogue
// nor the folders: an archive that cannot be opened gives the general message, one whose entries
// cannot be read or used the archive message, with the cause in words ("No queda memoria para
// seguir" for a lack of memory) and "Error" on the log. A place that could not take its file after
// the tables are in keeps what it held, the rest put in: the message then says the new catalogue is
// in and names that file, as the online update's does. Returns nothing on success and "error" on
// failure, as the online update.
std::optional<std::string> OnCatalogupdateDesdeArchivoComprimido(const EntornoDescarga& entorno,
                                                                 bool flagReiniciarComplemento = true,
                                                                 const std::filesystem::path& rutaArchivo = {});

}  // namespace catalog
