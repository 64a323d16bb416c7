// A server on the loopback interface that answers each request with whatever bytes the test gives,
// HTTP or not: the answers no HTTP library sends (a header line without a colon, a reply that is
// no HTTP at all, chunks that cannot be read), and an answer sent before the request's body.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstddef>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace nvtest {

class ServidorCrudo {
 public:
  // The bytes to answer a request with, from the request as it came (its head, and its body but
  // when answered before it).
  using Respuesta = std::function<std::string(const std::string& peticion)>;

  // With `antesDelCuerpo`, each request is answered as soon as its head has come, without the
  // "100 Continue" a client may wait for and before any of its body is read.
  explicit ServidorCrudo(Respuesta respuesta, bool antesDelCuerpo = false)
      : respuesta_(std::move(respuesta)), antesDelCuerpo_(antesDelCuerpo) {
    escucha_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in dir{};
    dir.sin_family = AF_INET;
    dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t largo = sizeof dir;
    if (escucha_ < 0 || ::bind(escucha_, reinterpret_cast<sockaddr*>(&dir), sizeof dir) != 0 ||
        ::listen(escucha_, 8) != 0 || ::getsockname(escucha_, reinterpret_cast<sockaddr*>(&dir), &largo) != 0) {
      if (escucha_ >= 0) ::close(escucha_);
      throw std::runtime_error("no se puede abrir el servidor de prueba");
    }
    puerto_ = ntohs(dir.sin_port);
    hilo_ = std::thread([this] { atender(); });
  }
  ~ServidorCrudo() {
    parar_ = true;
    hilo_.join();
    ::close(escucha_);
  }
  ServidorCrudo(const ServidorCrudo&) = delete;
  ServidorCrudo& operator=(const ServidorCrudo&) = delete;

  std::string base() const { return "http://127.0.0.1:" + std::to_string(puerto_); }

  // Every request as it came, in order.
  std::vector<std::string> peticiones() const {
    std::lock_guard<std::mutex> l(m_);
    return peticiones_;
  }

 private:
  void atender() {
    while (!parar_) {
      pollfd p{escucha_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const int c = ::accept(escucha_, nullptr, nullptr);
      if (c < 0) continue;
      const std::string peticion = leer(c);
      {
        std::lock_guard<std::mutex> l(m_);
        peticiones_.push_back(peticion);
      }
      const std::string bytes = respuesta_(peticion);
      for (std::size_t hecho = 0; hecho < bytes.size();) {
        const ssize_t n = ::send(c, bytes.data() + hecho, bytes.size() - hecho, MSG_NOSIGNAL);
        if (n <= 0) break;
        hecho += static_cast<std::size_t>(n);
      }
      // The answer's end is the connection's, for the answers without a length; what the client
      // still sends is drained first, so that closing does not reset the connection under the answer.
      ::shutdown(c, SHUT_WR);
      char resto[4096];
      pollfd q{c, POLLIN, 0};
      while (!parar_ && ::poll(&q, 1, 200) > 0 && ::recv(c, resto, sizeof resto, 0) > 0) {
      }
      ::close(c);
    }
  }

  // A request's head, and the body its Content-Length announces unless it is answered before it.
  std::string leer(int c) const {
    std::string r;
    char trozo[4096];
    std::size_t fin;
    while ((fin = r.find("\r\n\r\n")) == std::string::npos) {
      const ssize_t n = recibir(c, trozo, sizeof trozo);
      if (n <= 0) return r;
      r.append(trozo, static_cast<std::size_t>(n));
    }
    if (antesDelCuerpo_) return r.substr(0, fin + 4);
    std::string cabeza = r.substr(0, fin);
    for (char& ch : cabeza) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    std::size_t largo = 0;
    if (const std::size_t p = cabeza.find("\r\ncontent-length:"); p != std::string::npos)
      largo = std::stoul(cabeza.substr(p + 17));
    if (cabeza.find("\r\nexpect: 100-continue") != std::string::npos)
      ::send(c, "HTTP/1.1 100 Continue\r\n\r\n", 25, MSG_NOSIGNAL);
    while (r.size() < fin + 4 + largo) {
      const ssize_t n = recibir(c, trozo, sizeof trozo);
      if (n <= 0) break;
      r.append(trozo, static_cast<std::size_t>(n));
    }
    return r;
  }

  // What comes within a few seconds; nothing once the client is silent that long.
  static ssize_t recibir(int c, char* datos, std::size_t n) {
    pollfd p{c, POLLIN, 0};
    if (::poll(&p, 1, 5000) <= 0) return 0;
    return ::recv(c, datos, n, 0);
  }

  Respuesta respuesta_;
  bool antesDelCuerpo_;
  int escucha_ = -1;
  int puerto_ = 0;
  std::atomic<bool> parar_{false};
  std::thread hilo_;
  mutable std::mutex m_;
  std::vector<std::string> peticiones_;
};

}  // namespace nvtest
