#pragma once

// Inside the print library only: the small linear systems of the library's
// searches and conversions, solved in one way each. Inline: they run in the
// ink search's inner loops.
#include <cmath>
#include <utility>

namespace print_internal {

// The determinant of a 3 x 3 matrix, by the cofactors of its first row.
inline double Determinant3(const double a[3][3])
{
    return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
           a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
           a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
}

// The inverse of a 3 x 3 matrix, by cofactors over the determinant; false,
// and `inverse` left as it was, when the determinant is within `singular` of
// 0.
inline bool Invert3(const double a[3][3], double inverse[3][3], double singular = 0)
{
    const double det = Determinant3(a);
    if (!(std::fabs(det) > singular))
        return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // the cofactor of a[j][i]
            const int r0 = (j + 1) % 3, r1 = (j + 2) % 3, c0 = (i + 1) % 3, c1 = (i + 2) % 3;
            inverse[i][j] = (a[r0][c0] * a[r1][c1] - a[r0][c1] * a[r1][c0]) / det;
        }
    return true;
}

// Solves the n x n system a x = b (n <= 5) by Gaussian elimination with
// partial pivoting; false when it is singular. Spoils a and b.
inline bool SolveLinear(int n, double a[5][5], double b[5], double x[5])
{
    for (int column = 0; column < n; ++column) {
        int pivot = column;
        for (int row = column + 1; row < n; ++row)
            if (std::fabs(a[row][column]) > std::fabs(a[pivot][column]))
                pivot = row;
        if (std::fabs(a[pivot][column]) < 1e-300)
            return false;
        std::swap(a[pivot], a[column]);
        std::swap(b[pivot], b[column]);
        for (int row = column + 1; row < n; ++row) {
            const double factor = a[row][column] / a[column][column];
            for (int k = column; k < n; ++k)
                a[row][k] -= factor * a[column][k];
            b[row] -= factor * b[column];
        }
    }
    for (int row = n - 1; row >= 0; --row) {
        double sum = b[row];
        for (int k = row + 1; k < n; ++k)
            sum -= a[row][k] * x[k];
        x[row] = sum / a[row][row];
    }
    return true;
}

} // namespace print_internal
