#pragma once

// Min-cost max-flow by successive shortest paths (Bellman-Ford queue). The
// graphs here are small (a few thousand nodes, tens of thousands of edges), and
// plain integer costs keep the result exact and the same on every machine.

#include <cstdint>
#include <deque>
#include <limits>
#include <vector>

namespace wb {

class MinCostFlow {
public:
    explicit MinCostFlow(int nodes) : g_(nodes) {}

    int AddEdge(int from, int to, int cap, std::int64_t cost)
    {
        g_[from].push_back({to, static_cast<int>(g_[to].size()), cap, cost});
        g_[to].push_back({from, static_cast<int>(g_[from].size()) - 1, 0, -cost});
        return static_cast<int>(g_[from].size()) - 1;
    }

    // Pushes up to maxFlow units from s to t; returns the units pushed.
    int Run(int s, int t, int maxFlow, std::int64_t& totalCost)
    {
        const int n = static_cast<int>(g_.size());
        int flow = 0;
        totalCost = 0;
        std::vector<std::int64_t> dist(n);
        std::vector<int> prevNode(n), prevEdge(n);
        std::vector<char> inQueue(n);
        while (flow < maxFlow) {
            std::fill(dist.begin(), dist.end(), std::numeric_limits<std::int64_t>::max());
            dist[s] = 0;
            std::deque<int> q{s};
            inQueue.assign(n, 0);
            inQueue[s] = 1;
            while (!q.empty()) {
                const int u = q.front();
                q.pop_front();
                inQueue[u] = 0;
                for (int i = 0; i < static_cast<int>(g_[u].size()); ++i) {
                    const Edge& e = g_[u][i];
                    if (e.cap > 0 && dist[u] + e.cost < dist[e.to]) {
                        dist[e.to] = dist[u] + e.cost;
                        prevNode[e.to] = u;
                        prevEdge[e.to] = i;
                        if (!inQueue[e.to]) {
                            inQueue[e.to] = 1;
                            q.push_back(e.to);
                        }
                    }
                }
            }
            if (dist[t] == std::numeric_limits<std::int64_t>::max())
                break;
            int push = maxFlow - flow;
            for (int v = t; v != s; v = prevNode[v])
                push = std::min(push, g_[prevNode[v]][prevEdge[v]].cap);
            for (int v = t; v != s; v = prevNode[v]) {
                Edge& e = g_[prevNode[v]][prevEdge[v]];
                e.cap -= push;
                g_[v][e.rev].cap += push;
            }
            flow += push;
            totalCost += push * dist[t];
        }
        return flow;
    }

    // Units that went through edge index i of node `from`.
    int FlowOn(int from, int i) const
    {
        const Edge& e = g_[from][i];
        return g_[e.to][e.rev].cap;
    }

private:
    struct Edge {
        int to;
        int rev;
        int cap;
        std::int64_t cost;
    };
    std::vector<std::vector<Edge>> g_;
};

} // namespace wb
