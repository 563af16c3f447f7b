#include <arpa/inet.h>
#include <curl/curl.h>
#include <fmt/core.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "platform/net/transport.h"
#include "wire/outcome.h"

namespace torimel {
namespace {

// A set of open connections, kept alive between the requests that use them.
using Pool = std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)>;

class HttpExchange final : public Exchange {
 public:
  HttpExchange(CURLM* pool, const std::string& address, const wire::Request& request,
               std::chrono::milliseconds timeout)
      : pool_(pool),
        easy_(curl_easy_init()),
        // No honest reply is longer, so a longer one is cut off as it comes, before it costs memory or time.
        reply_{.most = request.method == wire::Method::Get ? wire::kMaxPageBytes : wire::kMaxReplyBytes} {
    curl_easy_setopt(easy_, CURLOPT_URL, (address + request.path).c_str());
    curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, failure_);
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &receive);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, &reply_);
    // A name lookup that hangs is left behind instead of holding the frame past the timeout.
    curl_easy_setopt(easy_, CURLOPT_QUICK_EXIT, 1L);
    // A proxy that the environment names would carry the tokens off this machine, in the clear over http://.
    if (isLoopbackHost(address)) curl_easy_setopt(easy_, CURLOPT_PROXY, "");
    if (request.method == wire::Method::Post) {
      body_ = {request.body, 0, wire::isRepeatable(request)};
      curl_easy_setopt(easy_, CURLOPT_POST, 1L);
      curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
      curl_easy_setopt(easy_, CURLOPT_READFUNCTION, &readBody);
      curl_easy_setopt(easy_, CURLOPT_READDATA, &body_);
      curl_easy_setopt(easy_, CURLOPT_SEEKFUNCTION, &rewindBody);
      curl_easy_setopt(easy_, CURLOPT_SEEKDATA, &body_);
      headers_ = curl_slist_append(headers_, "Content-Type: application/json");
      headers_ = curl_slist_append(headers_, "Expect:");
    }
    if (!request.token.empty()) {
      headers_ = curl_slist_append(headers_, ("Authorization: Bearer " + request.token).c_str());
    }
    curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
    curl_multi_add_handle(pool_, easy_);
    advance();
  }

  HttpExchange(const HttpExchange&) = delete;
  HttpExchange& operator=(const HttpExchange&) = delete;

  ~HttpExchange() override {
    curl_multi_remove_handle(pool_, easy_);
    curl_easy_cleanup(easy_);
    curl_slist_free_all(headers_);
  }

  std::optional<wire::Reply> poll() override {
    if (!outcome_) advance();
    if (!outcome_) return {};
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    // The server did answer, but nothing in it can be read.
    if (reply_.tooLong)
      return wire::Reply{static_cast<int>(status), "the server's reply was longer than any can be"};
    if (*outcome_ != CURLE_OK) {
      // libcurl's own words name the cause, such as the certificate's fault, where its code only names a
      // kind; but where it could not rewind a body to send it again, the cause is a reply that never came. A
      // request that could not be sent at all, as to a server that cannot be reached, was not carried out.
      const std::string cause = *outcome_ == CURLE_SEND_FAIL_REWIND
                                    ? "the connection closed with no reply, and a request that is not safe "
                                      "to repeat is not sent again"
                                : *failure_ ? failure_
                                            : curl_easy_strerror(*outcome_);
      long sent = 0;
      curl_easy_getinfo(easy_, CURLINFO_REQUEST_SIZE, &sent);
      const int status = sent == 0 ? wire::kNotSent : wire::kNoAnswer;
      if (*outcome_ == CURLE_PEER_FAILED_VERIFICATION)
        return wire::Reply{status, fmt::format("{}: {}", wire::kUntrustedCertificate, cause)};
      if (*outcome_ == CURLE_OPERATION_TIMEDOUT)
        return wire::Reply{status, fmt::format("{}: {}", wire::kTooSlow, cause)};
      return wire::Reply{status, cause};
    }
    return wire::Reply{static_cast<int>(status), std::move(reply_.text)};
  }

 private:
  // A request's body, which goes out through a callback. A kept-alive connection that closes before any reply
  // makes libcurl send the request again on a new one, which it can do only once it has rewound the body: so
  // it does that only for a request that is safe to repeat, and any other is left with no answer, its
  // outcome open.
  struct Body {
    std::string text;
    std::size_t sent = 0;
    bool repeatable = false;
  };

  static std::size_t readBody(char* buffer, std::size_t size, std::size_t count, void* source) {
    auto& body = *static_cast<Body*>(source);
    const std::size_t part = std::min(size * count, body.text.size() - body.sent);
    body.text.copy(buffer, part, body.sent);
    body.sent += part;
    return part;
  }

  static int rewindBody(void* source, curl_off_t offset, int origin) {
    auto& body = *static_cast<Body*>(source);
    if (!body.repeatable || origin != SEEK_SET || offset != 0) return CURL_SEEKFUNC_FAIL;
    body.sent = 0;
    return CURL_SEEKFUNC_OK;
  }

  // What has come of the reply. No honest reply is longer than `most`.
  struct Received {
    std::size_t most;
    std::string text;
    bool tooLong = false;
  };

  static std::size_t receive(char* data, std::size_t, std::size_t size, void* target) {
    auto& reply = *static_cast<Received*>(target);
    if (reply.text.size() + size > reply.most) {
      reply.tooLong = true;
      return 0;
    }
    reply.text.append(data, size);
    return size;
  }

  // Moves every exchange of the pool on, and tells each that has ended.
  void advance() {
    int count = 0;
    if (curl_multi_perform(pool_, &count) != CURLM_OK) outcome_ = CURLE_FAILED_INIT;
    while (const CURLMsg* ended = curl_multi_info_read(pool_, &count)) {
      void* exchange = nullptr;
      curl_easy_getinfo(ended->easy_handle, CURLINFO_PRIVATE, &exchange);
      static_cast<HttpExchange*>(exchange)->outcome_ = ended->data.result;
    }
  }

  CURLM* pool_;
  CURL* easy_;
  curl_slist* headers_ = nullptr;
  Body body_;
  Received reply_;
  char failure_[CURL_ERROR_SIZE] = {};
  std::optional<CURLcode> outcome_;
};

class HttpTransport final : public Transport {
 public:
  explicit HttpTransport(std::string address) : address_(std::move(address)) {}

  wire::Reply send(const wire::Request& request, std::chrono::milliseconds timeout) override {
    HttpExchange exchange(pool_.get(), address_, request, timeout);
    for (;;) {
      if (auto reply = exchange.poll()) return std::move(*reply);
      curl_multi_poll(pool_.get(), nullptr, 0, 100, nullptr);
    }
  }

  std::unique_ptr<Exchange> start(const wire::Request& request, std::chrono::milliseconds timeout) override {
    return std::make_unique<HttpExchange>(pool_.get(), address_, request, timeout);
  }

 private:
  std::string address_;
  Pool pool_{curl_multi_init(), &curl_multi_cleanup};
};

}  // namespace

bool isLoopbackHost(std::string_view address) {
  const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), &curl_url_cleanup);
  char* found = nullptr;
  if (!url || curl_url_set(url.get(), CURLUPART_URL, std::string(address).c_str(), 0) != CURLUE_OK ||
      curl_url_get(url.get(), CURLUPART_HOST, &found, 0) != CURLUE_OK)
    return false;
  const std::string host = found;
  curl_free(found);
  in_addr ipv4{};
  return host == "localhost" || host == "[::1]" ||
         (inet_pton(AF_INET, host.c_str(), &ipv4) == 1 && (ntohl(ipv4.s_addr) >> 24) == 127);
}

std::unique_ptr<Transport> makeHttpTransport(std::string address, bool unsafePlainHttp) {
  while (address.ends_with('/')) address.pop_back();
  if (!address.starts_with("http://") && !address.starts_with("https://")) {
    throw std::invalid_argument("the server address must begin with http:// or https:// and name a host");
  }
  if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw std::runtime_error("libcurl cannot start");
  // The sign-in's tokens cross the network readable on plain HTTP, and they work on other servers too.
  if (address.starts_with("http://") && !unsafePlainHttp && !isLoopbackHost(address)) {
    throw std::invalid_argument(
        "an http:// server address must name this machine (127.0.0.1, [::1] or localhost), since the sign-in "
        "would cross the network unencrypted; use https://, or set server.unsafe_plain_http");
  }
  return std::make_unique<HttpTransport>(std::move(address));
}

}  // namespace torimel
