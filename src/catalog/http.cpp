// GET requests through libcurl.
#include "catalog/http.hpp"

#include <curl/curl.h>

#include <memory>
#include <mutex>

#include "core/errors.hpp"

namespace catalog::http {
namespace {

struct Recepcion {
  std::string cuerpo;
  std::size_t maximo = 0;
  bool excedido = false;
};

std::size_t escribir(char* datos, std::size_t tam, std::size_t n, void* usuario) {
  auto* r = static_cast<Recepcion*>(usuario);
  const std::size_t bytes = tam * n;
  if (r->cuerpo.size() + bytes > r->maximo) {
    r->excedido = true;
    return 0;  // curl stops the transfer
  }
  r->cuerpo.append(datos, bytes);
  return bytes;
}

void iniciarCurl() {
  static std::once_flag una;
  std::call_once(una, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      throw core::NetworkError("No se puede iniciar la biblioteca de red");
    }
  });
}

bool esNoReservado(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

}  // namespace

std::string segmento(std::string_view texto) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string r;
  r.reserve(texto.size());
  for (unsigned char c : texto) {
    if (esNoReservado(c)) {
      r += static_cast<char>(c);
    } else {
      r += '%';
      r += kHex[c >> 4];
      r += kHex[c & 0xF];
    }
  }
  return r;
}

std::string get(const std::string& url, const Opciones& opciones) {
  iniciarCurl();
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  if (!curl) throw core::NetworkError("No se puede preparar la petición a " + url);
  Recepcion r;
  r.maximo = opciones.tamanoMaximo;
  char error[CURL_ERROR_SIZE] = {};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(opciones.conexion.count()));
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(opciones.total.count()));
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(opciones.tamanoMaximo));
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &escribir);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &r);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);

  const CURLcode res = curl_easy_perform(c);
  if (r.excedido || res == CURLE_FILESIZE_EXCEEDED) {
    throw core::NetworkError("La respuesta de " + url + " supera el tamaño máximo de " +
                             std::to_string(opciones.tamanoMaximo) + " bytes");
  }
  if (res == CURLE_OPERATION_TIMEDOUT) {
    throw core::NetworkError("La petición a " + url + " ha excedido el tiempo de espera");
  }
  if (res != CURLE_OK) {
    const std::string causa = error[0] ? error : curl_easy_strerror(res);
    throw core::NetworkError("La petición a " + url + " ha fallado: " + causa);
  }
  long estado = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &estado);
  if (estado >= 400) {
    throw core::NetworkError("El servidor respondió a " + url + " con el estado " + std::to_string(estado));
  }
  return std::move(r.cuerpo);
}

}  // namespace catalog::http
