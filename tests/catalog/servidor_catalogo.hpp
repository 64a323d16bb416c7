// A catalogue and image server on the loopback interface for the download tests: one JSON answer
// per server function (taken from a catalogue file), image files by name, and switchable faults.
#pragma once

#include <httplib.h>

#include <filesystem>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/json.hpp"

namespace catalogtest {

// The answer of one server function or image in place of the right one.
enum class Fallo {
  Rechazada,      // the connection is refused (a redirect to a port nobody listens on)
  NoEncontrada,   // status 404
  NoJson,         // an error page with status 200
  ListaVacia,     // "[]"
  SinRegistros,   // "[[], {}]"
  CorteEnCuerpo,  // the connection closes in the middle of the body
  Lenta,          // the answer comes after the tests' time-out
  Colgada,        // the request is taken and never answered (until the server stops)
};

// Every table of a catalogue file as the catalogue server sends it: [records, types], records
// {"pk": ID, "fields": {other columns}, "model": ...} with each value in its JSON kind, types the
// columns' declared types; by table name.
std::map<std::string, core::Json> respuestasDe(const std::filesystem::path& baseDatos);

class ServidorCatalogo {
 public:
  ServidorCatalogo();
  ~ServidorCatalogo();
  ServidorCatalogo(const ServidorCatalogo&) = delete;
  ServidorCatalogo& operator=(const ServidorCatalogo&) = delete;

  // The answers of the 23 server functions from the tables of a catalogue file.
  void servirCatalogo(const std::filesystem::path& baseDatos);

  std::string server() const { return base_ + "/libreriasNorvane"; }
  std::string serverImagenes() const { return base_ + "/"; }

  // By server function ("descargaVidrios").
  std::map<std::string, core::Json> respuestas;
  // Answers sent as these bytes (damaged or unusual JSON), by server function; before `respuestas`.
  std::map<std::string, std::string> cuerpos;
  // By image name (the decoded last part of the path).
  std::map<std::string, std::string> imagenes;
  // Faults by server function or image name.
  std::map<std::string, Fallo> fallos;
  // Called on the server's thread as each picture is asked for, with its name, before it is
  // answered: a slow server, or a look at the client's files while it waits.
  std::function<void(const std::string&)> alPedirImagen;

  // The request targets in the order they came, as sent.
  std::vector<std::string> peticiones() const;

 private:
  void responder(const std::string& clave, const std::function<void(httplib::Response&)>& bueno,
                 httplib::Response& res);

  httplib::Server servidor_;
  std::thread hilo_;
  std::string base_;
  int puertoCerrado_ = 0;
  int socketCerrado_ = -1;
  mutable std::mutex m_;
  std::vector<std::string> peticiones_;
  std::condition_variable parada_;
  bool parando_ = false;
};

}  // namespace catalogtest
