#!/usr/bin/env python3
"""Prints candidate groups for v points (primes down to v - SPREAD, default 3), one per line, in the generator syntax of
`covering orbits`: affine maps x -> a*x + b over a prime field of p <= v points
(a drawn from the subgroup of order d of the units, for every divisor d of p-1),
and PSL(2, p) on the projective line when p + 1 <= v. Points past the field stay fixed."""
import sys


def cycles(perm):
    seen, out = set(), ''
    for start in range(len(perm)):
        if start in seen or perm[start] == start:
            continue
        cycle, x = [], start
        while x not in seen:
            seen.add(x)
            cycle.append(x)
            x = perm[x]
        out += '(' + ' '.join(str(y + 1) for y in cycle) + ')'
    return out


def unit_of_order(p, d):
    for g in range(2, p):
        if all(pow(g, (p - 1) // q, p) != 1 for q in range(2, p) if (p - 1) % q == 0 and all(q % r for r in range(2, q))):
            return pow(g, (p - 1) // d, p)
    return 1


def groups(v):
    primes = [p for p in range(5, v + 1) if all(p % r for r in range(2, p)) and p >= v - int(sys.argv[2] if len(sys.argv) > 2 else 3)]
    for p in primes:
        shift = [(x + 1) % p if x < p else x for x in range(v)]
        for d in range(2, p):
            if (p - 1) % d:
                continue
            a = unit_of_order(p, d)
            scale = [(a * x) % p if x < p else x for x in range(v)]
            yield cycles(shift) + ';' + cycles(scale)
        if p + 1 <= v:
            inf = p
            inv = list(range(v))
            for x in range(p):
                inv[x] = inf if x == 0 else (-pow(x, p - 2, p)) % p
            inv[inf] = 0
            yield cycles(shift) + ';' + cycles(inv)


if __name__ == '__main__':
    for g in groups(int(sys.argv[1])):
        print(g)
