// The add-on's one HTTP client: GET requests to the catalogue and image servers.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace catalog::http {

struct Opciones {
  std::chrono::milliseconds conexion{std::chrono::seconds(10)};  // to connect
  std::chrono::milliseconds total{std::chrono::seconds(60)};     // for the whole request
  std::size_t tamanoMaximo = std::size_t{256} << 20;             // body bytes
};

// The body of a GET request to `url` (http or https only; https with the server's certificate and
// name checked; up to five redirects, to http or https). Every failure is a core::NetworkError
// saying what happened and to which address: no connection, a time-out, a body over the size cap,
// an answer with status 400 or above.
std::string get(const std::string& url, const Opciones& opciones = {});

// A text as one path segment of an address: every byte outside the unreserved characters
// (A-Z a-z 0-9 - . _ ~) percent-encoded.
std::string segmento(std::string_view texto);

}  // namespace catalog::http
