#!/usr/bin/env python3
"""Helpers of compare-peer.sh that no load generator offers (not tests; the figures are printed):

  loadtools.py rss PID                       the process's resident memory, in MiB
  loadtools.py cpu PID...                    CPU seconds used so far by the processes and their children
  loadtools.py abandon PORT COUNT BYTES      COUNT connections each announce a save of BYTES and send 90 % of it,
                                             all at once, then all close without the rest
  loadtools.py throttle LISTEN PORT RATE     a proxy on LISTEN to PORT that lets RATE bytes a second through
                                             towards the server (a slow uplink), replies at full speed
  loadtools.py slowsave PORT BYTES ID        one save of a BYTES snapshot; prints its seconds and the reply
  loadtools.py buckets PORT ROUTE            the server's own request-duration histogram of ROUTE (from its
                                             /metrics), one "bound count" a line, cumulative as printed there
  loadtools.py quantile Q BEFORE AFTER       of the requests counted between two such files, the bound (in us)
                                             of the bucket that holds the quantile Q (0.99: 99 % took at most it)
  loadtools.py summary FILE LABEL...         medians and spreads of the runs recorded in FILE (a line each:
                                             label kind rate p99_us cpu_us), and the first label's against each
                                             other's, run for run (the Nth of one against the Nth of the other)
"""
import asyncio
import http.client
import os
import statistics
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


def buckets(port, route):
    conn = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
    conn.request("GET", "/metrics")
    text = conn.getresponse().read().decode()
    prefix = 'vault_http_request_duration_seconds_bucket{route="' + route + '",le="'
    for line in text.splitlines():
        if line.startswith(prefix):
            bound, count = line[len(prefix):].split('"} ')
            print(bound, count)


def read_buckets(path):
    with open(path) as f:
        return [(b, int(c)) for b, c in (line.split() for line in f if line.strip())]


def quantile(q, before, after):
    start = dict(read_buckets(before))
    counted = [(b, c - start.get(b, 0)) for b, c in read_buckets(after)]
    if not counted or counted[-1][1] <= 0:
        return "-"
    total = counted[-1][1]
    for bound, cumulative in counted:
        if cumulative >= q * total:
            return "inf" if bound == "+Inf" else f"{float(bound) * 1e6:.0f}"
    return "inf"


def spread(values):
    middle = statistics.median(values)
    return middle, (max(values) - min(values)) * 100 / middle if middle else 0.0


def summary(path, labels):
    runs = {}
    with open(path) as f:
        for line in f:
            label, kind, rate, p99, cpu_us = line.rstrip("\n").rsplit(" ", 4)
            runs.setdefault((label, kind), []).append((float(rate), float(p99), float(cpu_us)))
    for kind in ("save", "fetch"):
        for label in labels:
            got = runs.get((label, kind), [])
            if not got:
                continue
            rate, rate_spread = spread([r for r, _, _ in got])
            p99, _ = spread([p for _, p, _ in got])
            cpu_us, cpu_spread = spread([c for _, _, c in got])
            print(f"  {label:<26} {kind:<5} {len(got)} runs, medians: {rate:8.0f}/s (spread {rate_spread:4.1f} %)"
                  f"  p99 {p99 / 1000:5.2f} ms  CPU {cpu_us:5.1f} us/request (spread {cpu_spread:4.1f} %)")
        first = runs.get((labels[0], kind), [])
        for label in labels[1:]:
            other = runs.get((label, kind), [])
            pairs = [(a, b) for a, b in zip(first, other) if b[0] > 0 and b[2] > 0]
            if not pairs:
                continue
            rates = [a[0] / b[0] for a, b in pairs]
            cpus = [a[2] / b[2] for a, b in pairs]
            print(f"  {kind}: {labels[0]} against {label}, run for run: rate x{statistics.median(rates):.3f}"
                  f" (from {min(rates):.3f} to {max(rates):.3f}), CPU per request x{statistics.median(cpus):.3f}"
                  f" (from {min(cpus):.3f} to {max(cpus):.3f})")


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
    elif cmd == "buckets":
        buckets(int(sys.argv[2]), sys.argv[3])
    elif cmd == "quantile":
        print(quantile(float(sys.argv[2]), sys.argv[3], sys.argv[4]))
    elif cmd == "summary":
        summary(sys.argv[2], sys.argv[3:])
    else:
        sys.exit(__doc__)
