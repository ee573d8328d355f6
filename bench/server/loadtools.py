#!/usr/bin/env python3
"""Helpers of compare-peer.sh that no load generator offers (not tests; the figures are printed):

  loadtools.py rss PID                       the process's resident memory, in MiB
  loadtools.py cpu PID...                    CPU seconds used so far by the processes and their children
  loadtools.py abandon PORT COUNT BYTES      COUNT connections each announce a save of BYTES and send 90 % of it,
                                             all at once, then all close without the rest
  loadtools.py throttle LISTEN PORT RATE     a proxy on LISTEN to PORT that lets RATE bytes a second through
                                             towards the server (a slow uplink), replies at full speed
  loadtools.py slowsave PORT BYTES ID        one save of a BYTES snapshot; prints its seconds and the reply
"""
import asyncio
import os
import socket
import sys
import time
import urllib.parse


def rss(pid):
    with open(f"/proc/{pid}/statm") as f:
        return int(f.read().split()[1]) * os.sysconf("SC_PAGE_SIZE") / 2**20


def children(pid):
    out = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as f:
                    fields = f.read().rsplit(")", 1)[1].split()
                if int(fields[1]) == pid:
                    out.append(int(entry))
            except OSError:
                pass
    return out


def cpu(pids):
    ticks = os.sysconf("SC_CLK_TCK")
    total = 0.0
    seen = set()
    todo = list(pids)
    while todo:
        pid = todo.pop()
        if pid in seen:
            continue
        seen.add(pid)
        try:
            with open(f"/proc/{pid}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            total += (int(fields[11]) + int(fields[12])) / ticks
        except OSError:
            continue
        todo.extend(children(pid))
    return total


def save_request(ident, snapshot_bytes):
    snapshot = '{"rank":5,"exp":50,"name2":"","pad":"' + "x" * snapshot_bytes + '"}'
    key = "slow-key-" + ident + "-0123456789abcdef"
    body = urllib.parse.urlencode({"Id": ident, "Key": key, "SaveFile": snapshot, "LastSeen": "",
                                   "Coins": "0", "DonateTime": "91"}).encode()
    head = (f"POST /vault/getdata3.php HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
            f"Content-Type: application/x-www-form-urlencoded\r\nContent-Length: {len(body)}\r\n\r\n").encode()
    return head + body


def abandon(port, count, size):
    request = save_request("ABANDON", size)
    cut = len(request) * 9 // 10
    conns = []
    for i in range(count):
        s = socket.create_connection(("127.0.0.1", port))
        s.setblocking(False)
        conns.append([s, 0])
    # Send to all of them at once, as far as the server takes it, for up to 20 s.
    deadline = time.time() + 20
    while time.time() < deadline and any(sent < cut for _, sent in conns):
        for c in conns:
            s, sent = c
            if sent < cut:
                try:
                    c[1] += s.send(request[sent:min(cut, sent + 65536)])
                except (BlockingIOError, InterruptedError):
                    pass
                except OSError:
                    c[1] = cut  # refused or closed by the server
        time.sleep(0.001)
    sent = sum(min(s, cut) for _, s in conns)
    for s, _ in conns:
        s.close()
    print(f"{count} connections sent {sent / 2**20:.0f} MiB of {count * cut / 2**20:.0f} MiB and closed")


async def throttle(listen, port, rate):
    async def pipe(reader, writer, limit):
        try:
            while True:
                chunk = await reader.read(4096 if limit else 65536)
                if not chunk:
                    break
                writer.write(chunk)
                await writer.drain()
                if limit:
                    await asyncio.sleep(len(chunk) / limit)
        except (ConnectionError, asyncio.CancelledError):
            pass
        finally:
            writer.close()

    async def serve(client_reader, client_writer):
        server_reader, server_writer = await asyncio.open_connection("127.0.0.1", port)
        await asyncio.gather(pipe(client_reader, server_writer, rate), pipe(server_reader, client_writer, 0))

    server = await asyncio.start_server(serve, "127.0.0.1", listen)
    async with server:
        await server.serve_forever()


def slowsave(port, size, ident):
    request = save_request(ident, size)
    started = time.time()
    s = socket.create_connection(("127.0.0.1", port))
    s.sendall(request)
    reply = b""
    while True:
        chunk = s.recv(65536)
        if not chunk:
            break
        reply += chunk
    took = time.time() - started
    status = reply.split(b"\r\n", 1)[0].decode(errors="replace")
    body = reply.split(b"\r\n\r\n", 1)[-1].decode(errors="replace")
    print(f"{len(request) / 1e6:.2f} MB in {took:.1f} s: {status} {body}")


if __name__ == "__main__":
    cmd = sys.argv[1]
    if cmd == "rss":
        print(f"{rss(int(sys.argv[2])):.0f}")
    elif cmd == "cpu":
        print(f"{cpu([int(p) for p in sys.argv[2:]]):.2f}")
    elif cmd == "abandon":
        abandon(int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]))
    elif cmd == "throttle":
        asyncio.run(throttle(int(sys.argv[2]), int(sys.argv[3]), float(sys.argv[4])))
    elif cmd == "slowsave":
        slowsave(int(sys.argv[2]), int(sys.argv[3]), sys.argv[4])
    else:
        sys.exit(__doc__)
