#!/usr/bin/env python3
"""Several leaderboard instances on one database behind nginx (run under tools/with-cluster.sh).

Players are made, then threads post scores and read lists through nginx while one instance is
killed half-way. Every list read must be ranked; afterwards the database and the lists served by
nginx and by each surviving instance must hold every acknowledged score, one best per player per app
and per week. CLUSTER_SECONDS (default 6) sets the length of the load, CLUSTER_THREADS (8) its width.
"""
import datetime
import http.client
import json
import os
import random
import signal
import subprocess
import sys
import threading
import time
import urllib.parse

URL = urllib.parse.urlsplit(os.environ["ZELLORY_CLUSTER_URL"])
TOKEN = os.environ["ZELLORY_CLUSTER_TOKEN"]
PIDS = [int(p) for p in os.environ["ZELLORY_CLUSTER_PIDS"].split()]
SERVERS = os.environ["ZELLORY_CLUSTER_SERVERS"].split()
DATABASE = os.environ["ZELLORY_CLUSTER_DB"]
SECONDS = float(os.environ.get("CLUSTER_SECONDS", "6"))
THREADS = int(os.environ.get("CLUSTER_THREADS", "8"))
COUNTRIES = ["English", "German", "French"]
PLAYERS = 90
# The longest an instance serves a list from memory on a shared database, and a margin.
LIST_AGE = 1.5

failures = []
lock = threading.Lock()


def fail(message):
    with lock:
        if len(failures) < 50:
            failures.append(message)


def week_now():
    year, week, _ = datetime.datetime.now(datetime.timezone.utc).isocalendar()
    return f"{year:04d}-W{week:02d}"


class Client:
    """One keep-alive connection, opened again after any failure."""

    def __init__(self, address):
        self.host, port = address.rsplit(":", 1)
        self.port = int(port)
        self.connection = None

    def request(self, method, path, body=None, headers=None):
        all_headers = {"x-access-token": TOKEN}
        all_headers.update(headers or {})
        if body is not None:
            all_headers["Content-Type"] = "application/x-www-form-urlencoded"
            body = urllib.parse.urlencode(body)
        try:
            if self.connection is None:
                self.connection = http.client.HTTPConnection(self.host, self.port, timeout=10)
            self.connection.request(method, path, body, all_headers)
            response = self.connection.getresponse()
            return response.status, response.getheader("ETag"), response.read()
        except (OSError, http.client.HTTPException):
            self.connection = None
            return None, None, b""


def list_path(kind, country, limit):
    query = urllib.parse.urlencode({"app_name": "Zellory", "limit": limit, "type": kind, "country": country})
    return "/top-users?" + query


def check_ranked(rows, limit, country, where):
    if len(rows) > limit:
        fail(f"{where}: {len(rows)} rows for limit {limit}")
    members = [row["member_id"] for row in rows]
    if len(set(members)) != len(members):
        fail(f"{where}: a player is listed twice")
    for row in rows:
        if country and row["country"] != country:
            fail(f"{where}: a {row['country']} player in the {country} list")
    for a, b in zip(rows, rows[1:]):
        if (a["score"], b["created_at"]) < (b["score"], a["created_at"]):
            fail(f"{where}: {a['score']} at {a['created_at']} ranked before {b['score']} at {b['created_at']}")


class Load:
    def __init__(self, players):
        self.players = players
        self.best = {}  # member -> highest acknowledged score
        self.weekly = {}  # (member, week) -> highest acknowledged score in that week
        self.statuses = {}
        self.after_kill = {"posts": 0, "reads": 0}
        self.killed = threading.Event()
        self.deadline = time.monotonic() + SECONDS

    def count(self, status):
        with lock:
            self.statuses[status] = self.statuses.get(status, 0) + 1

    def worker(self, seed):
        rng = random.Random(seed)
        client = Client(URL.netloc)
        tags = {}
        while time.monotonic() < self.deadline:
            if rng.random() < 0.35:
                self.post(client, rng)
            else:
                self.read(client, rng, tags)

    def post(self, client, rng):
        member = rng.choice(self.players)["id"]
        score = rng.randrange(1_000_000)
        week = week_now()
        status, _, body = client.request("POST", "/high-score", {"app_name": "Zellory", "member_id": member,
                                                                  "score": str(score)})
        self.count(status)
        if status != 200 or "updated" not in json.loads(body).get("data", {}):
            return
        with lock:
            self.best[member] = max(self.best.get(member, -1), score)
            if week == week_now():
                self.weekly[(member, week)] = max(self.weekly.get((member, week), -1), score)
            if self.killed.is_set():
                self.after_kill["posts"] += 1

    def read(self, client, rng, tags):
        kind, country, limit = rng.choice(["all", "week"]), rng.choice([""] + COUNTRIES), rng.choice([100, 10])
        path = list_path(kind, country, limit)
        sent = tags.get(path) if rng.random() < 0.5 else None
        status, tag, body = client.request("GET", path, headers={"If-None-Match": sent} if sent else None)
        self.count(status)
        if status == 304:
            if not sent or tag != sent:
                fail(f"{path}: 304 for the tag {tag}, asked with {sent}")
        elif status == 200:
            if not tag:
                fail(f"{path}: no ETag")
            tags[path] = tag
            check_ranked(json.loads(body)["data"], limit, country, path)
        else:
            return
        if self.killed.is_set():
            with lock:
                self.after_kill["reads"] += 1

    def run(self):
        threads = [threading.Thread(target=self.worker, args=(seed,)) for seed in range(THREADS)]
        for thread in threads:
            thread.start()
        time.sleep(SECONDS / 2)
        os.kill(PIDS[0], signal.SIGKILL)
        self.killed.set()
        for thread in threads:
            thread.join()


def sql(statement):
    out = subprocess.run(["psql", "-XAtq", "-F", "|", DATABASE, "-c", statement], check=True, capture_output=True,
                         text=True).stdout
    return [line.split("|") for line in out.splitlines() if line]


def check_database(load):
    for table, key in (("best_scores", "app_name, member_id"), ("weekly_scores", "app_name, week, member_id")):
        doubles = sql(f"SELECT {key} FROM {table} GROUP BY {key} HAVING count(*) > 1")
        if doubles:
            fail(f"{table}: more than one best for {doubles[:3]}")
    best = {member: int(score) for member, score in sql("SELECT member_id, score FROM best_scores")}
    weekly = {(member, week): int(score) for member, week, score in
              sql("SELECT member_id, week, score FROM weekly_scores")}
    for member, score in load.best.items():
        if best.get(member, -1) < score:
            fail(f"lost: {member} was acknowledged {score}, the database holds {best.get(member)}")
    for key, score in load.weekly.items():
        if weekly.get(key, -1) < score:
            fail(f"lost: {key} was acknowledged {score}, the database holds {weekly.get(key)}")
    for member, score in best.items():
        top_week = max(s for (m, _), s in weekly.items() if m == member)
        if top_week != score:
            fail(f"{member}: best {score} but the best week holds {top_week}")


def expected_list(kind, country, limit):
    table = "weekly_scores" if kind == "week" else "best_scores"
    narrow = f" AND u.country = '{country}'" if country else ""
    if kind == "week":
        narrow += f" AND s.week = '{week_now()}'"
    return [(m, int(s)) for m, s in sql(
        f"SELECT s.member_id, s.score FROM {table} s JOIN users u ON u.member_id = s.member_id"
        f" WHERE s.app_name = 'Zellory'{narrow} ORDER BY s.score DESC, s.reached_at ASC, s.member_id ASC LIMIT {limit}")]


def check_lists(load):
    alive = [address for address, pid in zip(SERVERS, PIDS) if pid != PIDS[0]]
    for address in [URL.netloc] + alive:
        client = Client(address)
        for kind in ("all", "week"):
            for country in [""] + COUNTRIES:
                path = list_path(kind, country, 100)
                status, _, body = client.request("GET", path)
                if status != 200:
                    fail(f"{address}{path}: status {status} after the load")
                    continue
                rows = json.loads(body)["data"]
                check_ranked(rows, 100, country, address + path)
                served = [(row["member_id"], row["score"]) for row in rows]
                if served != expected_list(kind, country, 100):
                    fail(f"{address}{path}: the served list differs from the database's")
                if kind == "all" and not country:
                    listed = dict(served)
                    for member, score in load.best.items():
                        if listed.get(member, -1) < score:
                            fail(f"{address}: {member} listed below the acknowledged {score}")


def main():
    setup = Client(URL.netloc)
    players = []
    for i in range(PLAYERS):
        country = COUNTRIES[i % len(COUNTRIES)]
        status, _, body = setup.request("POST", "/create-user", {
            "app_name": "Zellory", "os": "Linux", "device_id": f"cluster{i}", "device_name": "test",
            "user_name": f"Player {i}", "time_zone": "UTC", "country": country})
        if status != 200:
            print(f"cluster_test: create-user answered {status}: {body[:200]!r}", file=sys.stderr)
            return 1
        players.append({"id": json.loads(body)["data"]["user_id"], "country": country})
    load = Load(players)
    load.run()
    time.sleep(LIST_AGE)
    try:
        os.kill(PIDS[0], 0)
        fail("the killed instance still runs")
    except ProcessLookupError:
        pass
    if not load.best:
        fail("no post was acknowledged")
    if load.after_kill["posts"] == 0 or load.after_kill["reads"] == 0:
        fail(f"the load did not go on after the kill: {load.after_kill}")
    check_database(load)
    check_lists(load)
    statuses = ", ".join(f"{k}: {v}" for k, v in sorted(load.statuses.items(), key=lambda kv: str(kv[0])))
    print(f"cluster_test: {len(SERVERS)} instances, one killed half-way; answers {statuses}; "
          f"{len(load.best)} players with acknowledged scores; after the kill "
          f"{load.after_kill['posts']} posts and {load.after_kill['reads']} reads")
    for message in failures:
        print("FAILED: " + message)
    print(f"{0 if failures else 1} passed, {1 if failures else 0} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
