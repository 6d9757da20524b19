# SPDX-License-Identifier: MIT
"""Draws Orvandel's pictures and program icon from code and free fonts."""
