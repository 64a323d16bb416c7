// The host's library database built from an SQL script.
#include "tarvo/standin/bbdd.hpp"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Transaction.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/errors.hpp"

namespace tarvo {

void ejecutarScriptSql(const std::filesystem::path& baseDatos, std::string_view sql) {
  try {
    SQLite::Database db(baseDatos.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    // Leaving the scope before commit() rolls back, so a failing statement undoes the earlier
    // ones. A script with its own BEGIN fails, as SQLite does not nest transactions.
    SQLite::Transaction tx(db);
    // A string_view need not end in a null, which exec relies on, hence the copy.
    db.exec(std::string(sql));
    tx.commit();
  } catch (const SQLite::Exception& e) {
    throw core::IoError(baseDatos.string() + ": " + e.what());
  }
}

void crearBaseDatosDesdeScript(const std::filesystem::path& baseDatos, const std::filesystem::path& script) {
  std::ifstream in(script, std::ios::binary);
  if (!in) throw core::IoError("cannot read the SQL script " + script.string());
  std::ostringstream text;
  // An empty script sets failbit on `text`, but str() still returns "" and no statement runs.
  text << in.rdbuf();
  ejecutarScriptSql(baseDatos, text.str());
}

}  // namespace tarvo
