// The loopback catalogue and image server of the download tests.
#include "catalog/servidor_catalogo.hpp"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

#include "catalog/bbdd.hpp"
#include "catalog/descarga.hpp"

namespace catalogtest {

std::map<std::string, core::Json> respuestasDe(const std::filesystem::path& baseDatos) {
  SQLite::Database db(baseDatos.string(), SQLite::OPEN_READONLY);
  std::map<std::string, core::Json> respuestas;
  for (std::string_view tabla : catalog::kTablasCatalogo) {
    std::vector<std::pair<std::string, std::string>> columnas;
    // In table_info, column 1 is the name and column 2 the declared type. SELECT * below gives the
    // columns in the same order, so index i there finds its name in columnas.
    SQLite::Statement info(db, "PRAGMA table_info(\"" + std::string(tabla) + "\")");
    while (info.executeStep()) columnas.emplace_back(info.getColumn(1).getString(), info.getColumn(2).getString());
    core::Json registros = core::Json::array();
    core::Json tipos = core::Json::object();
    for (const auto& [nombre, tipo] : columnas) {
      if (nombre != "ID") tipos[nombre] = tipo;
    }
    SQLite::Statement filas(db, "SELECT * FROM \"" + std::string(tabla) + "\"");
    while (filas.executeStep()) {
      core::Json campos = core::Json::object();
      // Stays 0 for a table with no ID column. ID goes out as "pk" and is left out of both the
      // fields and the types.
      std::int64_t pk = 0;
      for (int i = 0; i < filas.getColumnCount(); ++i) {
        const SQLite::Column c = filas.getColumn(i);
        const std::string& nombre = columnas[static_cast<std::size_t>(i)].first;
        if (nombre == "ID") {
          pk = c.getInt64();
          continue;
        }
        // The JSON kind follows each stored value, not the column's declared type, because SQLite
        // lets rows of one column differ: an integer 3 goes out as 3, a text "3" as "3".
        switch (c.getType()) {
          case SQLITE_INTEGER:
            campos[nombre] = c.getInt64();
            break;
          case SQLITE_FLOAT:
            campos[nombre] = c.getDouble();
            break;
          case SQLITE_NULL:
            campos[nombre] = nullptr;
            break;
          default:
            campos[nombre] = c.getString();
        }
      }
      registros.push_back({{"pk", pk}, {"fields", std::move(campos)}, {"model", "libreriasNorvaneConCatalan.prueba"}});
    }
    respuestas[std::string(tabla)] = core::Json::array({std::move(registros), std::move(tipos)});
  }
  return respuestas;
}

ServidorCatalogo::ServidorCatalogo() {
  // A socket bound to a port but not listening: connecting to it is refused.
  socketCerrado_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in dir{};
  dir.sin_family = AF_INET;
  dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free one; getsockname then reads back which it was.
  dir.sin_port = 0;
  if (socketCerrado_ < 0 || ::bind(socketCerrado_, reinterpret_cast<sockaddr*>(&dir), sizeof dir) != 0) {
    throw std::runtime_error("no closed port for the refused connections");
  }
  socklen_t largo = sizeof dir;
  ::getsockname(socketCerrado_, reinterpret_cast<sockaddr*>(&dir), &largo);
  puertoCerrado_ = ntohs(dir.sin_port);

  // The path needs a slash after the function: "/libreriasNorvane/descargaVidrios/" gives
  // "descargaVidrios" as the first group, the key for faults and answers.
  servidor_.Get(R"(/libreriasNorvane/([^/]*)/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
    {
      // The lock ends with this block, before responder runs: Colgada locks m_ again, and a
      // std::mutex held twice by one thread would deadlock. Noting the request first also records
      // those that end in a fault.
      std::lock_guard<std::mutex> l(m_);
      peticiones_.push_back(req.target);
    }
    const std::string funcion = req.matches[1];
    responder(
        funcion,
        [&](httplib::Response& r) {
          if (const auto cuerpo = cuerpos.find(funcion); cuerpo != cuerpos.end()) {
            r.set_content(cuerpo->second, "application/json");
            return;
          }
          const auto it = respuestas.find(funcion);
          if (it == respuestas.end()) {
            r.status = 404;
            return;
          }
          r.set_content(core::dumpJson(it->second), "application/json");
        },
        res);
  });
  // One or more leading slashes match, since serverImagenes() already ends in one and a client may
  // add a path that begins with another.
  servidor_.Get(R"(/+static/cmv/static/media/imagenesComplementos/([^/]*)/(.*))",
                [this](const httplib::Request& req, httplib::Response& res) {
                  {
                    std::lock_guard<std::mutex> l(m_);
                    peticiones_.push_back(req.target);
                  }
                  const std::string nombre = req.matches[2];
                  // Runs with m_ free, so the callback may call peticiones(), and before the fault
                  // is looked up, so it also sees pictures that will fail.
                  if (alPedirImagen) alPedirImagen(nombre);
                  responder(
                      nombre,
                      [&](httplib::Response& r) {
                        const auto it = imagenes.find(nombre);
                        if (it == imagenes.end()) {
                          r.status = 404;
                          return;
                        }
                        r.set_content(it->second, "application/octet-stream");
                      },
                      res);
                });
  const int puerto = servidor_.bind_to_any_port("127.0.0.1");
  if (puerto <= 0) throw std::runtime_error("the loopback server could not bind");
  // The port is bound before the thread starts, so it is already known here. The constructor then
  // waits until the server runs, so that the first request finds it listening.
  hilo_ = std::thread([this] { servidor_.listen_after_bind(); });
  while (!servidor_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  base_ = "http://127.0.0.1:" + std::to_string(puerto);
}

ServidorCatalogo::~ServidorCatalogo() {
  {
    // Set under the lock so that a Colgada handler cannot miss it between testing the flag and
    // going to sleep. Without this wake-up the join could last until that handler's 30 seconds ran
    // out.
    std::lock_guard<std::mutex> l(m_);
    parando_ = true;
  }
  parada_.notify_all();
  servidor_.stop();
  if (hilo_.joinable()) hilo_.join();
  // Held until now so that no other program could take the port and start accepting the
  // connections meant to be refused.
  if (socketCerrado_ >= 0) ::close(socketCerrado_);
}

void ServidorCatalogo::servirCatalogo(const std::filesystem::path& baseDatos) {
  const auto porTabla = respuestasDe(baseDatos);
  for (const catalog::PasoDescarga& paso : catalog::kPasosDescarga) {
    // Answers go from table name to function name through the download steps. at() throws
    // std::out_of_range if a step names a table that respuestasDe did not read.
    respuestas[std::string(paso.funcionURL)] = porTabla.at(std::string(paso.tabla));
  }
}

std::vector<std::string> ServidorCatalogo::peticiones() const {
  std::lock_guard<std::mutex> l(m_);
  return peticiones_;
}

void ServidorCatalogo::responder(const std::string& clave, const std::function<void(httplib::Response&)>& bueno,
                                 httplib::Response& res) {
  // A fault wins over everything else, even over the 404 of an unknown name.
  const auto it = fallos.find(clave);
  if (it == fallos.end()) {
    bueno(res);
    return;
  }
  switch (it->second) {
    case Fallo::Rechazada:
      // This request's connection is already accepted, so the refusal comes only when the client
      // follows the redirect.
      res.set_redirect("http://127.0.0.1:" + std::to_string(puertoCerrado_) + "/");
      break;
    case Fallo::NoEncontrada:
      res.status = 404;
      break;
    case Fallo::NoJson:
      res.set_content("<html><body>Error interno</body></html>", "text/html");
      break;
    case Fallo::ListaVacia:
      res.set_content("[]", "application/json");
      break;
    case Fallo::SinRegistros:
      res.set_content("[[], {}]", "application/json");
      break;
    case Fallo::CorteEnCuerpo:
      // Announces 1000 bytes, writes the 7 of [[{"pk" and returns false, which makes httplib drop
      // the connection with the body short.
      res.set_content_provider(1000, "application/json", [](std::size_t, std::size_t, httplib::DataSink& sink) {
        sink.write("[[{\"pk\"", 7);
        return false;
      });
      break;
    case Fallo::Lenta:
      // Nothing shared is read after the pause: the test has moved on by then.
      std::this_thread::sleep_for(std::chrono::milliseconds(700));
      res.set_content("[]", "application/json");
      break;
    case Fallo::Colgada: {
      std::unique_lock<std::mutex> l(m_);
      // Waiting releases m_, so other requests are still noted meanwhile.
      parada_.wait_for(l, std::chrono::seconds(30), [this] { return parando_; });
      break;
    }
  }
}

}  // namespace catalogtest
