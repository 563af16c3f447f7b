// The stream of one connection of the HTTP front, whose steps all run on its own strand, so that the parts of
// a connection share it without a lock.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <cstddef>

namespace torimel::server {

using Strand = boost::asio::strand<boost::asio::io_context::executor_type>;
using Socket = boost::asio::basic_stream_socket<boost::asio::ip::tcp, Strand>;
using Stream = boost::beast::basic_stream<boost::asio::ip::tcp, Strand>;

// What a connection reads at a time.
constexpr std::size_t kReadBlock = 16 * 1024;

}  // namespace torimel::server
