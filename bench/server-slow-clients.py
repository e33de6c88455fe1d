#!/usr/bin/env python3
"""Holds COUNT slow connections to a loopback server for SECONDS: half send one header line every
3 s and never finish the request, half send nothing. A connection the server closes is opened again,
so the pressure stays the same. Prints how many were open at the end and how many the server closed."""
import asyncio
import sys


async def slow(host, port, line_every, stop, counts):
    while not stop.is_set():
        try:
            reader, writer = await asyncio.open_connection(host, port)
        except OSError:
            await asyncio.sleep(0.1)
            continue
        counts["open"] += 1
        try:
            if line_every:
                writer.write(b"GET /health HTTP/1.1\r\nHost: x\r\n")
            while not stop.is_set():
                if line_every:
                    await writer.drain()
                try:
                    data = await asyncio.wait_for(reader.read(4096), timeout=line_every or 1)
                    if not data:
                        break
                except asyncio.TimeoutError:
                    if line_every:
                        writer.write(b"X-Slow: 1\r\n")
        except OSError:
            pass
        counts["open"] -= 1
        if not stop.is_set():
            counts["closed"] += 1
        writer.close()


async def main():
    host, port, count, seconds = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), float(sys.argv[4])
    stop = asyncio.Event()
    counts = {"open": 0, "closed": 0}
    tasks = [asyncio.create_task(slow(host, port, 3 if i % 2 == 0 else 0, stop, counts)) for i in range(count)]
    await asyncio.sleep(seconds)
    print(f"slow clients: {counts['open']} open at the end, {counts['closed']} closed by the server", flush=True)
    stop.set()
    for task in tasks:
        task.cancel()
    await asyncio.gather(*tasks, return_exceptions=True)


asyncio.run(main())
