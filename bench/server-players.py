#!/usr/bin/env python3
"""Makes N players with a first score through one keep-alive connection; prints their ids, comma-separated.
Usage: bench/server-players.py HOST:PORT TOKEN N"""
import http.client
import json
import sys
import urllib.parse

address, token, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
host, port = address.rsplit(":", 1)
connection = http.client.HTTPConnection(host, int(port), timeout=10)


def post(path, form):
    connection.request("POST", path, urllib.parse.urlencode(form),
                       {"x-access-token": token, "Content-Type": "application/x-www-form-urlencoded"})
    response = connection.getresponse()
    body = response.read()
    if response.status != 200:
        sys.exit(f"server-players: {path} answered {response.status}: {body[:200]!r}")
    return json.loads(body)


ids = []
for i in range(1, count + 1):
    country = "German" if i % 3 == 0 else "English"
    member = post("/create-user", {"app_name": "Zellory", "os": "Linux", "device_id": f"bench{i}",
                                   "device_name": "bench", "user_name": f"Player{i}", "time_zone": "UTC",
                                   "country": country})["data"]["user_id"]
    post("/high-score", {"app_name": "Zellory", "member_id": member, "score": str(i * 37 % 5000)})
    ids.append(member)
print(",".join(ids))
